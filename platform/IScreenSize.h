#pragma once

#include <QSize>

// The size of the screen in pixels, as the frame placement works with it: the
// whole primary screen, not its work area, in device pixels (the unit of the
// stored picture frame, which the desktop host shows one CSS pixel to a
// device pixel).
class IScreenSize
{
public:
    virtual ~IScreenSize() = default;
    virtual QSize GetScreenSize() const = 0;
};

// The size `screen` reports; without one, the primary screen's.
QSize GetScreenPixels(const IScreenSize* screen);
