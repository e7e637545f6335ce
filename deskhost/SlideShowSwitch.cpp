/*
 * Saves the slide show's on/off state first and only then lets the desktop wallpaper follow. A
 * wallpaper that fails to follow is only logged as a warning, and the call still returns true.
 */
#include "deskhost/SlideShowSwitch.h"

#include "deskhost/DeskHostLog.h"
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/desktopwallpaper/DesktopWallpapers.h"

bool SwitchSlideShow(const QString& statePath, bool on, QString* error)
{
    if (!CActiveDesktopState::Switch(statePath, on, error))
        return false;
    QString reason;
    if (!FollowSlideShow(on, &reason))
        qCWarning(lcDeskHost).noquote() << "The desktop's wallpaper stays as it is:" << reason;
    return true;
}
