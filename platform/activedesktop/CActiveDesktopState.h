#pragma once

#include <QString>

// What the desktop shows, as stored in the user's Active Desktop state file:
// whether the web wallpaper is on, and which page it is. The wizard writes
// it through the Active Desktop object; the desktop host reads it and
// follows every change.
struct CActiveDesktopState
{
    bool bActiveDesktop = false;
    bool bEnableComponents = true;
    QString strWallpaper; // absolute path of the wallpaper page; empty: none

    bool operator==(const CActiveDesktopState& other) const
    {
        return bActiveDesktop == other.bActiveDesktop &&
               bEnableComponents == other.bEnableComponents && strWallpaper == other.strWallpaper;
    }
    bool operator!=(const CActiveDesktopState& other) const { return !(*this == other); }

    // The state stored at `path`. A missing, unreadable or damaged file
    // reads as the defaults: off, with no wallpaper.
    static CActiveDesktopState Load(const QString& path);
    // Writes the state through a temporary file renamed over the old one,
    // so that a reader never sees half a file. False, with the file and the
    // reason in `error` when given, when it failed.
    bool Save(const QString& path, QString* error = nullptr) const;

    // Turns the web wallpaper on or off in the state stored at `path`,
    // keeping its page: what "View As Web Page" and `DeskHost --on/--off` do.
    static bool Switch(const QString& path, bool on, QString* error = nullptr);

    // "$XDG_CONFIG_HOME/Quorval Software/ActiveDesktop.json".
    static QString DefaultPath();

    // A state file is a few lines; anything larger is damaged.
    static constexpr qint64 kMaxFileSize = 64 * 1024;
};
