/*
 * Reads the `[Desktop] Shape` setting and picks the host's shape, with a sentence for the journal.
 * A forced setting wins. Otherwise the host covers the whole desktop only when no other desktop
 * program draws it, and it is a frame-only window when one does.
 */
#include "deskhost/HostShape.h"

EShapeSetting ShapeSettingFromText(const QString& text)
{
    // " Whole " and "FRAME" match as well, while an empty or unknown value falls back to auto.
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("whole"))
        return EShapeSetting::Whole;
    if (value == QLatin1String("frame"))
        return EShapeSetting::Frame;
    return EShapeSetting::Auto;
}

HostShapeChoice ChooseHostShape(EShapeSetting setting, EDesktopProgram program)
{
    switch (setting) {
    case EShapeSetting::Whole:
        return {EHostShape::WholeDesktop, QStringLiteral("the setting Desktop/Shape says whole")};
    case EShapeSetting::Frame:
        return {EHostShape::FrameOnly, QStringLiteral("the setting Desktop/Shape says frame")};
    case EShapeSetting::Auto:
        break;
    }
    if (program == EDesktopProgram::None)
        return {EHostShape::WholeDesktop, QStringLiteral("no other program draws the desktop")};
    return {EHostShape::FrameOnly,
            QStringLiteral("the desktop program %1 draws the desktop and its icons")
                .arg(DesktopProgramName(program))};
}

QString HostShapeName(EHostShape shape)
{
    // Every shape other than FrameOnly is named "whole desktop".
    return shape == EHostShape::FrameOnly ? QStringLiteral("frame only")
                                          : QStringLiteral("whole desktop");
}
