#pragma once

#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QString>

// What the desktop host covers. Where another program draws the desktop
// (its wallpaper and icons), a host over the whole desktop would hide them,
// so there it shows only the picture frame.
enum class EHostShape
{
    WholeDesktop, // nobody else draws the desktop: the host is all of it
    FrameOnly,    // a window the size of the picture frame, above the desktop's icons
};

// The host's setting `[Desktop] Shape`: "auto" follows the session, "whole"
// and "frame" force a shape.
enum class EShapeSetting
{
    Auto,
    Whole,
    Frame,
};

struct HostShapeChoice
{
    EHostShape shape = EHostShape::WholeDesktop;
    QString why; // a sentence for the journal
};

// The setting's value as written; anything else is "auto", so that a typing
// slip never hides the user's icons.
EShapeSetting ShapeSettingFromText(const QString& text);

// The shape for `setting` where `program` draws the desktop.
HostShapeChoice ChooseHostShape(EShapeSetting setting, EDesktopProgram program);

QString HostShapeName(EHostShape shape);
