/*
 * Finds the output that holds most of the frame, then turns the frame's offset within that
 * output's device part into logical pixels, rounding outward.
 */
#include "deskhost/FrameSurfacePlace.h"

#include <cmath>

FrameSurfacePlace PlaceFrameSurface(const QRect& frame, const std::vector<OutputPlace>& outputs)
{
    FrameSurfacePlace place;
    QSize desktop;
    const std::vector<QRect> parts = DesktopParts(outputs, &desktop);
    // Parts keep the order of outputs, so the index serves both.
    place.output = frame.isEmpty() ? -1 : PartHoldingMostOf(frame, parts);
    if (place.output < 0)
        return place;
    const QRect& part = parts[size_t(place.output)];
    const double ratio = outputs[size_t(place.output)].ratio;
    const QRect onOutput = frame.translated(-part.topLeft());
    const int left = int(std::floor(onOutput.left() / ratio));
    const int top = int(std::floor(onOutput.top() / ratio));
    // right()+1 is one past the last pixel: device 301..600 at ratio 2 gives left
    // floor(150.5)=150, right ceil(300.5)=301, size 151.
    const int right = int(std::ceil((onOutput.right() + 1) / ratio));
    const int bottom = int(std::ceil((onOutput.bottom() + 1) / ratio));
    place.margins = QMargins(left, top, 0, 0);
    place.size = QSize(right - left, bottom - top);
    return place;
}
