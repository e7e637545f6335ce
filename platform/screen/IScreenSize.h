#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

// The screen as the frame placement works with it. The picture frame may go
// anywhere on the desktop the host covers, so the screen is every monitor
// together; a new window still opens where the user looks first.
class IScreenSize
{
public:
    virtual ~IScreenSize() = default;
    // The whole desktop, every monitor, in device pixels from its top left
    // (the unit of the stored picture frame, which the desktop host shows one
    // CSS pixel to a device pixel).
    virtual QSize GetScreenSize() const = 0;
    // Each monitor's rectangle in the same device pixels; monitors of
    // different sizes leave parts of the whole desktop that none shows.
    virtual QVector<QRect> GetMonitors() const = 0;
    // The work area of the primary monitor in the program's own (logical)
    // pixels, where a new window opens centred.
    virtual QRect GetWorkArea() const = 0;
};
