#pragma once

#include "deskhost/HostShape.h"

class QRect;
class QSize;
class QWidget;

// Puts a top-level window on the desktop layer of an X11 session: below
// every other window, on every workspace, and out of the task bar and pager.
// The whole desktop is of the desktop window type, below everything, and is
// put over the whole screen (CoverScreen). The frame alone is an ordinary
// window type with the same states, as desktop widgets are: the window
// manager keeps it above the desktop program's window and its icons. A
// window manager reads the type only when the window is mapped, so this
// belongs before the first show; on a window that is mapped already it also
// asks the window manager for the states. Does nothing on other window
// systems, where the window stays a frameless window kept at the bottom.
void PlaceOnDesktopLayer(QWidget* window, EHostShape shape = EHostShape::WholeDesktop);

// Puts a created top-level window over the whole X screen, every monitor, in
// the screen's own (device) pixels, so that the page's origin is the desktop's
// top left, where the stored picture frame is measured from. Qt maps a
// window's logical rectangle to device pixels through a single screen, from
// that screen's top left and by its scale; at a scale other than 1 the logical
// places of monitors side by side leave gaps, and a window across them lands
// off to one side and too large. Does nothing on other window systems.
void CoverScreen(QWidget* window);

// Puts a created top-level window over `frame`, in the X screen's own
// (device) pixels, for the same reason as CoverScreen. Does nothing on other
// window systems.
void PlaceOverFrame(QWidget* window, const QRect& frame);

// The size of the X screen in its own pixels, every monitor; empty on other
// window systems.
QSize DesktopDeviceSize();

// Keeps the window on the desktop layer:
// the properties are written before every map (a hidden host that is shown
// again was withdrawn, and a withdrawn window loses its states) and on every
// native window made anew (a web view's first page may switch the window to
// an OpenGL surface, which recreates it without them). The window maps
// without taking the focus from the window the user works in.
void KeepOnDesktopLayer(QWidget* window, EHostShape shape = EHostShape::WholeDesktop);
