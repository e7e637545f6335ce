/*
 * Defines the logging category the desktop-wallpaper code writes its warnings and notes to.
 */
#include "platform/desktopwallpaper/DesktopWallpaperLog.h"

Q_LOGGING_CATEGORY(lcDesktopWallpaper, "glimmerbox.platform.desktopwallpaper")
