/*
 * Geometry for dragging the picture frame on a Wayland overlay: hit-testing a press, applying a
 * pointer drag or arrow step, mapping an output's frame into desktop device pixels, picking the
 * output beside another, and carrying a frame between outputs of different scale. Deltas arrive in
 * logical pixels and are scaled by the output ratio; whole moves go through ConstrainMove, while
 * edge drags are clamped here.
 */
#include "wizard/ui/FrameDrag.h"

#include "platform/screen/DevicePixels.h"
#include "wizard/ui/FrameGeometry.h"

#include <QtGlobal>

#include <cmath>

namespace {
QPoint DeviceOrigin(const OutputOrigin& output)
{
    return LogicalToDevice(QRect(output.logical, QSize()), QPoint(), output.ratio).topLeft();
}

// One logical pixel in device pixels: the smallest step, and the smallest
// frame that can still be grabbed.
qint32 LogicalPixel(double ratio)
{
    // Rounded up and never below 1: ratio 1.5 gives 2 device pixels, and ratio 0.5 still gives 1.
    return qMax(1, qint32(std::ceil(ratio)));
}
} // namespace

unsigned FrameGripAt(QPoint pos, QSize size, int border)
{
    if (!QRect(QPoint(), size).contains(pos))
        return GripNone;
    unsigned grip = GripNone;
    if (pos.x() < border)
        grip |= GripLeft;
    else if (pos.x() >= size.width() - border)
        grip |= GripRight;
    if (pos.y() < border)
        grip |= GripTop;
    else if (pos.y() >= size.height() - border)
        grip |= GripBottom;
    // A press inside but away from every edge moves the whole frame; a corner sets two bits, such
    // as GripLeft | GripTop = 3.
    return grip == GripNone ? GripMove : grip;
}

CRect DragFrame(const CRect& start, unsigned grip, QPoint delta, double ratio, QSize output)
{
    // Converts the logical delta to device pixels, rounded to nearest: 3 logical pixels at ratio
    // 1.25 is lround(3.75) = 4.
    const qint32 dx = qint32(std::lround(delta.x() * ratio));
    const qint32 dy = qint32(std::lround(delta.y() * ratio));
    if (grip & GripMove) {
        const CRect moved{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
        return ConstrainMove(moved, output);
    }
    const qint32 least = LogicalPixel(ratio);
    CRect r = start;
    if (grip & GripLeft)
        r.left = qBound(0, start.left + dx, qMax(0, start.right - least));
    if (grip & GripRight)
        r.right =
            qBound(qMin(output.width(), start.left + least), start.right + dx, output.width());
    if (grip & GripTop)
        r.top = qBound(0, start.top + dy, qMax(0, start.bottom - least));
    if (grip & GripBottom)
        r.bottom =
            qBound(qMin(output.height(), start.top + least), start.bottom + dy, output.height());
    return r;
}

CRect StepFrame(const CRect& frame, int key, bool bResize, double ratio, QSize output)
{
    QPoint step;
    switch (key) {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    default:
        return frame;
    }
    // A step is a whole logical pixel, so that at scale 2 the frame still
    // moves as far as one press shows.
    const qint32 pixel = LogicalPixel(ratio);
    // The step is already in device pixels, so a ratio of 1.0 passes it through unscaled; resizing
    // grabs the bottom-right corner, and the zero component leaves the other edge where it was.
    return DragFrame(frame, bResize ? GripRight | GripBottom : GripMove, step * pixel, 1.0, output);
}

CRect OutputFrameToDesktop(const CRect& frame, const QVector<OutputOrigin>& outputs, int index)
{
    if (index < 0 || index >= outputs.size())
        return frame;
    QPoint desktop = DeviceOrigin(outputs[0]);
    for (const OutputOrigin& output : outputs) {
        const QPoint origin = DeviceOrigin(output);
        desktop = QPoint(qMin(desktop.x(), origin.x()), qMin(desktop.y(), origin.y()));
    }
    // For outputs at logical (0,0) with ratio 2 and (1280,0) with ratio 1, index 1 offsets the
    // frame by (1280,0) device pixels.
    const QPoint origin = DeviceOrigin(outputs[index]) - desktop;
    return CRect{frame.left + origin.x(), frame.top + origin.y(), frame.right + origin.x(),
                 frame.bottom + origin.y()};
}

int NeighbourOutput(const QVector<QRect>& outputs, int from, int key)
{
    if (from < 0 || from >= outputs.size())
        return -1;
    const QRect here = outputs[from];
    int nearest = -1;
    qint64 nearestDistance = 0;
    for (int i = 0; i < outputs.size(); ++i) {
        const QRect there = outputs[i];
        const QPoint offset = there.center() - here.center();
        bool bBeyond = false;
        qint64 along = 0;
        qint64 across = 0;
        switch (key) {
        case Qt::Key_Left:
            bBeyond = there.x() + there.width() <= here.x();
            along = -offset.x();
            across = offset.y();
            break;
        case Qt::Key_Right:
            bBeyond = there.x() >= here.x() + here.width();
            along = offset.x();
            across = offset.y();
            break;
        case Qt::Key_Up:
            bBeyond = there.y() + there.height() <= here.y();
            along = -offset.y();
            across = offset.x();
            break;
        case Qt::Key_Down:
            bBeyond = there.y() >= here.y() + here.height();
            along = offset.y();
            across = offset.x();
            break;
        default:
            return -1;
        }
        // Adds the centre offset along the arrow to the absolute offset across it; the strict
        // comparison keeps the earlier index on ties.
        const qint64 distance = along + qAbs(across);
        if (bBeyond && (nearest < 0 || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

CRect FrameOnOtherOutput(const CRect& frame, double fromRatio, double toRatio, QSize output)
{
    // Round trip through logical pixels: a frame 200 device pixels wide at ratio 2 is 100 logical,
    // which becomes 150 device pixels at ratio 1.5.
    const QRect logical = DeviceToLogical(
        QRect(frame.left, frame.top, frame.Width(), frame.Height()), QPoint(), fromRatio);
    const QRect device = LogicalToDevice(logical, QPoint(), toRatio);
    const qint32 width = qMin(device.width(), output.width());
    const qint32 height = qMin(device.height(), output.height());
    return ConstrainMove(
        CRect{device.left(), device.top(), device.left() + width, device.top() + height}, output);
}
