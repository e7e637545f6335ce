#include "wizard/ui/FrameGeometry.h"

#include <QRegion>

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

// The move rule within `area`: top, then bottom, then left, then right.
CRect ConstrainInto(const CRect& window, const CRect& area)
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
    if (r.top < area.top)
        shiftY(area.top - r.top);
    if (r.bottom > area.bottom)
        shiftY(area.bottom - r.bottom);
    if (r.left < area.left)
        shiftX(area.left - r.left);
    if (r.right > area.right)
        shiftX(area.right - r.right);
    return r;
}

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The square of how far the window moved, in 64 bits so that no move of a
// 32-bit rectangle overflows it.
qint64 MoveDistance(const CRect& from, const CRect& to)
{
    const qint64 dx = qint64(to.left) - from.left;
    const qint64 dy = qint64(to.top) - from.top;
    return dx * dx + dy * dy;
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
    return ConstrainInto(window, CRect{0, 0, screen.width(), screen.height()});
}

CRect ConstrainMoveToMonitors(const CRect& window, QSize screen, const QVector<QRect>& monitors)
{
    const CRect inside = ConstrainMove(window, screen);
    QRegion shown;
    for (const QRect& monitor : monitors)
        shown += monitor;
    if (monitors.isEmpty() || QRegion(ToQRect(inside)).subtracted(shown).isEmpty())
        return inside;
    // Only a monitor that can hold the whole window takes it: on one that
    // cannot, its edge would still cut the window off, and the bounding rule
    // alone keeps such a window as the single screen does.
    CRect nearest = inside;
    qint64 shortest = -1;
    for (const QRect& monitor : monitors) {
        if (inside.Width() > monitor.width() || inside.Height() > monitor.height())
            continue;
        const CRect area{monitor.left(), monitor.top(), monitor.left() + monitor.width(),
                         monitor.top() + monitor.height()};
        const CRect moved = ConstrainInto(inside, area);
        const qint64 distance = MoveDistance(inside, moved);
        if (shortest < 0 || distance < shortest) {
            nearest = moved;
            shortest = distance;
        }
    }
    return nearest;
}
