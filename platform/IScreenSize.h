#pragma once

#include <QSize>

// The size of the screen in pixels, as the frame placement works with it: the
// whole primary screen, not its work area, in device-independent pixels (the
// unit of window positions and of the generated pages' CSS pixels).
class IScreenSize
{
public:
    virtual ~IScreenSize() = default;
    virtual QSize GetScreenSize() const = 0;
};

// The size `screen` reports; without one, the primary screen's.
QSize GetScreenPixels(const IScreenSize* screen);
