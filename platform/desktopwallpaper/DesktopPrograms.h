#pragma once

#include "platform/desktopwallpaper/CDesktopWindow.h"
#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QList>

// Which program draws the desktop, from the desktop windows of an X11 screen.
// Our own windows (the desktop host's, or any of process `ownPid`) are not
// another program's desktop.
EDesktopProgram ProgramOfDesktopWindows(const QList<CDesktopWindow>& windows, qint64 ownPid);

// The desktop program a Wayland session's XDG_CURRENT_DESKTOP suggests
// ("KDE", "ubuntu:GNOME"): a client cannot see the other surfaces there.
EDesktopProgram ProgramOfDesktopName(const QString& currentDesktop);
