#pragma once

#include <QString>

// Turns the slide show on or off in the Active Desktop state at `statePath`,
// as "View As Web Page" and `DeskHost --on/--off` do, and lets the desktop
// program's own wallpaper follow where we changed it (put back when off,
// ours again when on). A wallpaper that cannot follow is logged; the switch
// still counts. False, with the reason, when the state could not be saved.
bool SwitchSlideShow(const QString& statePath, bool on, QString* error = nullptr);
