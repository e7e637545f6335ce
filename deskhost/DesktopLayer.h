#pragma once

class QWidget;

// Puts a top-level window on the desktop layer of an X11 session: the
// desktop window type, below every other window, on every workspace, and
// out of the task bar and pager. A window manager reads the type only when
// the window is mapped, so this belongs before the first show; on a window
// that is mapped already it also asks the window manager for the states.
// Does nothing on other window systems, where the window stays a frameless
// window kept at the bottom. The window is also put over the whole screen
// (CoverScreen).
void PlaceOnDesktopLayer(QWidget* window);

// Puts a created top-level window over the whole X screen, every monitor, in
// the screen's own (device) pixels, so that the page's origin is the desktop's
// top left, where the stored picture frame is measured from. Qt maps a
// window's logical rectangle to device pixels through a single screen, from
// that screen's top left and by its scale; at a scale other than 1 the logical
// places of monitors side by side leave gaps, and a window across them lands
// off to one side and too large. Does nothing on other window systems.
void CoverScreen(QWidget* window);

// Keeps the window on the desktop layer:
// the properties are written before every map (a hidden host that is shown
// again was withdrawn, and a withdrawn window loses its states) and on every
// native window made anew (a web view's first page may switch the window to
// an OpenGL surface, which recreates it without them). The window maps
// without taking the focus from the window the user works in.
void KeepOnDesktopLayer(QWidget* window);
