#pragma once

#include <QRect>

#include <vector>

// The desktop page is laid out over the whole desktop, in device pixels from
// its top left, as on an X11 screen that spans every monitor. On Wayland
// each output has a window of its own, which shows the output's part of that
// desktop.

// An output as Qt reports it: its place in logical pixels and its scale.
struct OutputPlace
{
    QRect logical;
    double ratio = 1.0;
};

// The outputs' parts of the desktop, in the desktop's device pixels from its
// top left, in the order given. An output's device pixels start at its
// logical place times its scale, so that outputs of one scale lie side by
// side as on X11. `desktop` receives the size of the whole desktop.
std::vector<QRect> DesktopParts(const std::vector<OutputPlace>& outputs, QSize* desktop);

// The index of the part of `parts` that holds most of `rect`, the first of
// equals; -1 when none holds any of it.
int PartHoldingMostOf(const QRect& rect, const std::vector<QRect>& parts);
