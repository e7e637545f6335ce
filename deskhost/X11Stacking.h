#pragma once

#include "deskhost/FrameCover.h"

#include <QtGlobal>

#include <vector>

struct xcb_connection_t;

// What the window manager of the first X screen stacks above a window.
struct X11Stack
{
    std::vector<StackedWindow> above; // bottom first
    quint32 currentWorkspace = 0;     // _NET_CURRENT_DESKTOP
};

// The managed windows above `host` in _NET_CLIENT_LIST_STACKING, each with its
// place on the root window, its workspace and its hidden and full-screen
// states. Other programs' desktop windows are left out: they lie under
// everything. A host the window manager does not list (some keep desktop
// windows out of their lists) is below every listed window.
X11Stack ReadStackAbove(xcb_connection_t* connection, quint32 host);
