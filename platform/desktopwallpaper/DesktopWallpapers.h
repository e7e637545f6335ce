#pragma once

#include "platform/desktopwallpaper/EDesktopProgram.h"
#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <memory>

// The wallpaper setting of `program` on this session's bus; null, with a line
// in the journal, for a desktop whose setting we do not know or whose
// settings schema is not installed. Needs a QGuiApplication for the monitors'
// names.
std::unique_ptr<IDesktopWallpaper> CreateDesktopWallpaper(EDesktopProgram program);

// Follows the slide show being switched with the desktop program's wallpaper:
// off puts back the wallpaper the desktop had before our first change, on
// applies our choice again (see CWallpaperKeeper). Nothing to do where no
// desktop program we know draws the desktop, or where we never changed it.
bool FollowSlideShow(bool on, QString* error = nullptr);
