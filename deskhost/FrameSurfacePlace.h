#pragma once

#include "deskhost/DesktopParts.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

// Where the window of the picture frame alone goes on Wayland: a layer
// surface anchored to its output's top left edges. A frame that spans two
// outputs goes on the output that holds most of it; the rest of it, over the
// output's edge, is not shown (a layer surface shows on its own output only).
struct FrameSurfacePlace
{
    int output = -1;  // the index of the output; -1 when the frame is on none
    QMargins margins; // from the output's top and left edges, in its logical pixels
    QSize size;       // in the output's logical pixels
};

// The place of `frame` (the desktop's device pixels, as the page lays it out
// over the whole desktop) on `outputs`. Logical pixels are whole: at a scale
// above 1 the surface starts at the logical pixel holding the frame's first
// device pixel and ends with the one holding its last.
FrameSurfacePlace PlaceFrameSurface(const QRect& frame, const std::vector<OutputPlace>& outputs);
