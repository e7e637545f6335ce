#pragma once

class QWidget;

// Puts a shown top-level window on the desktop layer of an X11 session: the
// desktop window type, below every other window, on every workspace, and
// out of the task bar and pager. Does nothing on other window systems, where
// the window stays a frameless window kept at the bottom.
void PlaceOnDesktopLayer(QWidget* window);

// Places the window on the desktop layer now and again whenever its native
// window is made anew: a web view's first page switches the window to an
// OpenGL surface, which recreates it without these properties.
void KeepOnDesktopLayer(QWidget* window);
