#pragma once

#include <QLoggingCategory>

// Which program draws the desktop, and each change of its wallpaper setting
// that did not go through ("glimmerbox.platform.desktopwallpaper").
Q_DECLARE_LOGGING_CATEGORY(lcDesktopWallpaper)
