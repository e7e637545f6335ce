#pragma once

#include <QRect>

#include <vector>

// Whether anyone can see the picture frame, from the windows stacked above
// the desktop host. All rectangles are in the desktop's device pixels.

// A window's _NET_WM_DESKTOP when it shows on every workspace.
constexpr quint32 kOnAllWorkspaces = 0xFFFFFFFF;

// A window above the host, as the window manager reports it.
struct StackedWindow
{
    QRect rect;
    bool hidden = false;     // minimized or withdrawn: it covers nothing
    bool fullScreen = false; // covers its whole monitor
    quint32 workspace = kOnAllWorkspaces;
};

// True when no pixel of `frame` shows: the windows of `above` that are on
// `currentWorkspace` and not hidden cover all of it. A full-screen window
// covers the monitor of `monitors` that holds most of it (its rectangle while
// it goes full screen may lag behind). An empty frame shows nothing and
// counts as covered.
bool IsFrameCovered(const QRect& frame, const std::vector<StackedWindow>& above,
                    quint32 currentWorkspace, const std::vector<QRect>& monitors);
