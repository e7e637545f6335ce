#pragma once

#include <QPoint>
#include <QRect>

// Screen rectangles kept in files (the picture frame) are in device pixels,
// so that they name the same place on the screen whatever scale a program
// runs at; windows and pages work in logical pixels. Qt keeps a screen's
// logical top-left at its device top-left (`origin`) and scales from there
// by the screen's device pixel ratio.

QRect LogicalToDevice(const QRect& logical, QPoint origin, double ratio);
QRect DeviceToLogical(const QRect& device, QPoint origin, double ratio);

// The zoom at which one CSS pixel of a page is one device pixel.
double PageZoomForScale(double ratio);
