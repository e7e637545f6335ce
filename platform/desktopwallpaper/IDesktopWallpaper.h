#pragma once

#include "platform/desktopwallpaper/CWallpaperChoice.h"

#include <QJsonObject>
#include <QString>

// One desktop program's own wallpaper setting. Read and Write carry the
// setting in the program's own terms, so that what Read gave puts back
// exactly what was there; a value the user never set reads as null and is
// written back as the program's default.
class IDesktopWallpaper
{
public:
    virtual ~IDesktopWallpaper() = default;

    // The program's name, as DesktopProgramName gives it.
    virtual QString Name() const = 0;
    virtual bool Read(QJsonObject& value, QString* error = nullptr) const = 0;
    virtual bool Write(const QJsonObject& value, QString* error = nullptr) = 0;
    // Shows `choice` on the desktop: the colour alone, or the picture tiled.
    virtual bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) = 0;
};
