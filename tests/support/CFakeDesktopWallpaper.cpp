/*
 * Holds a desktop program's wallpaper setting in memory for tests: Read and Write copy `value` out
 * and in, and Apply logs the choice in `applied` and replaces `value` with its color and picture.
 * Setting `failOn` to a call's name makes that call fail.
 */
#include "tests/support/CFakeDesktopWallpaper.h"

#include "common/Failure.h"

bool CFakeDesktopWallpaper::Read(QJsonObject& out, QString* error) const
{
    if (failOn == QLatin1String("Read"))
        return Fail(error, QStringLiteral("fake: cannot read"));
    out = value;
    return true;
}

bool CFakeDesktopWallpaper::Write(const QJsonObject& in, QString* error)
{
    if (failOn == QLatin1String("Write"))
        return Fail(error, QStringLiteral("fake: cannot write"));
    value = in;
    return true;
}

bool CFakeDesktopWallpaper::Apply(const CWallpaperChoice& choice, QString* error)
{
    if (failOn == QLatin1String("Apply"))
        return Fail(error, QStringLiteral("fake: cannot apply"));
    applied.append(choice);
    value = QJsonObject{{QStringLiteral("color"), choice.color.name()},
                        {QStringLiteral("picture"), choice.strPicture}};
    return true;
}
