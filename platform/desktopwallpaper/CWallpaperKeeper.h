#pragma once

#include "platform/desktopwallpaper/CWallpaperChoice.h"

#include <QString>

class IDesktopWallpaper;

// Changes the desktop program's wallpaper so that it can be put back: the
// setting it had before our first change, and the choice we applied last,
// are kept in a small state file per desktop program. The wizard applies at
// Finish; turning the slide show off restores, turning it on reapplies.
class CWallpaperKeeper
{
public:
    // `wallpaper` is null where no program we know draws the desktop: then
    // every call leaves the desktop as it is and succeeds.
    CWallpaperKeeper(IDesktopWallpaper* wallpaper, const QString& statePath);

    bool HasDesktopProgram() const { return m_pWallpaper != nullptr; }

    // Saves the setting the desktop has, unless one from before our first
    // change is saved already, and then applies `choice`. Nothing changes
    // when the setting cannot be saved.
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr);
    // Puts back the setting from before our first change; nothing to do when
    // we never changed it.
    bool Restore(QString* error = nullptr);
    // Applies our last choice again; nothing to do when there was none.
    bool Reapply(QString* error = nullptr);

    // "$XDG_CONFIG_HOME/Quorval Software/DesktopWallpaper.json", beside the
    // Active Desktop's state.
    static QString DefaultPath();

private:
    QJsonObject LoadEntry() const;
    bool SaveEntry(const QJsonObject& entry, QString* error) const;

    IDesktopWallpaper* m_pWallpaper;
    QString m_strStatePath;
};
