#pragma once

#include "platform/desktopwallpaper/CDesktopWindow.h"

#include <QList>

struct xcb_connection_t;

// The desktop-type windows (_NET_WM_WINDOW_TYPE_DESKTOP) of the first screen:
// those the window manager lists in _NET_CLIENT_LIST and the root's own
// children, for window managers that do not list desktop windows. Each once.
QList<CDesktopWindow> ReadDesktopWindows(xcb_connection_t* connection);
