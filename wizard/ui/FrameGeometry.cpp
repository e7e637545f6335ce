#include "wizard/ui/FrameGeometry.h"

#include <cmath>
#include <limits>

namespace {
// Cuts toward zero; a product out of the 32-bit range (a frame sized far past
// a tiny screen) stops at the range's end instead of being undefined.
qint32 Cut(double value)
{
    const double cut = std::trunc(value);
    if (cut <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (cut >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(cut);
}
} // namespace

CRect ComputeMiniature(const CRect& frame, QSize screen, QSize client)
{
    if (screen.width() <= 0 || screen.height() <= 0)
        return CRect{};
    const double sx = double(client.width() - 2) / screen.width();
    const double sy = double(client.height() - 2) / screen.height();
    CRect miniature;
    miniature.left = Cut(frame.left * sx) + 2;
    miniature.top = Cut(frame.top * sy) + 2;
    miniature.right = Cut(frame.right * sx);
    miniature.bottom = Cut(frame.bottom * sy);
    return miniature;
}

qint32 ResolvePinCorner(qint32 pin, const CRect& window, QSize screen)
{
    if (pin != ID_PIN_AUTO)
        return pin;
    // 64-bit, so a window sized far past the screen cannot overflow.
    const bool bTop = qint64(window.top) < qint64(screen.height()) - window.bottom;
    const bool bLeft = qint64(window.left) < qint64(screen.width()) - window.right;
    if (bTop)
        return bLeft ? ID_PIN_TOP_LEFT : ID_PIN_TOP_RIGHT;
    return bLeft ? ID_PIN_BOTTOM_LEFT : ID_PIN_BOTTOM_RIGHT;
}

CRect ConstrainMove(const CRect& window, QSize screen)
{
    CRect r = window;
    auto shiftY = [&r](qint32 dy) {
        r.top += dy;
        r.bottom += dy;
    };
    auto shiftX = [&r](qint32 dx) {
        r.left += dx;
        r.right += dx;
    };
    if (r.top < 0)
        shiftY(-r.top);
    if (r.bottom > screen.height())
        shiftY(screen.height() - r.bottom);
    if (r.left < 0)
        shiftX(-r.left);
    if (r.right > screen.width())
        shiftX(screen.width() - r.right);
    return r;
}
