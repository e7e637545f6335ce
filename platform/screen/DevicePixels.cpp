/*
 * Converts rectangles between logical and device pixels about a screen's origin, and gives the
 * page zoom that undoes a scale. Each entry point first swaps a zero, negative, infinite or NaN
 * ratio for 1, so such a ratio leaves rectangles unchanged.
 */
#include "platform/screen/DevicePixels.h"

#include <cmath>

namespace {
int Scale(int value, int origin, double ratio)
{
    // Only the offset from the origin is scaled, and it is rounded half away from zero: origin
    // 100, value 150 and ratio 1.5 give 100 + 75 = 175.
    return origin + int(std::lround((value - origin) * ratio));
}

// Both edges are scaled, not the size, so that rectangles side by side stay
// side by side after rounding.
QRect ScaleRect(const QRect& rect, QPoint origin, double ratio)
{
    const int left = Scale(rect.left(), origin.x(), ratio);
    const int top = Scale(rect.top(), origin.y(), ratio);
    const int right = Scale(rect.left() + rect.width(), origin.x(), ratio);
    const int bottom = Scale(rect.top() + rect.height(), origin.y(), ratio);
    return QRect(left, top, right - left, bottom - top);
}

bool Usable(double ratio)
{
    return ratio > 0 && std::isfinite(ratio);
}
} // namespace

QRect LogicalToDevice(const QRect& logical, QPoint origin, double ratio)
{
    return ScaleRect(logical, origin, Usable(ratio) ? ratio : 1.0);
}

QRect DeviceToLogical(const QRect& device, QPoint origin, double ratio)
{
    return ScaleRect(device, origin, Usable(ratio) ? 1.0 / ratio : 1.0);
}

double PageZoomForScale(double ratio)
{
    return Usable(ratio) ? 1.0 / ratio : 1.0;
}
