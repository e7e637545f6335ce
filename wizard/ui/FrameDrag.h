#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// The picture frame as a rectangle dragged on a Wayland overlay of one
// output, where the window system cannot place a window for the user. The
// frame is in device pixels of the output, from its top left; the pointer
// and the keys move in the overlay's logical pixels.

// The parts of the frame a press can grab; a press on a corner grabs both
// its edges.
enum EFrameGrip : unsigned
{
    GripNone = 0,
    GripLeft = 1,
    GripTop = 2,
    GripRight = 4,
    GripBottom = 8,
    GripMove = 16, // inside, away from the edges
};

// What a press at `pos` grabs of a frame of `size`, both in the frame's own
// logical pixels: within `border` of an edge, that edge; further in, the
// whole frame; outside, nothing.
unsigned FrameGripAt(QPoint pos, QSize size, int border);

// `start` after the pointer moved `delta` logical pixels at scale `ratio`
// holding `grip`. A move keeps the frame on the output (`output`, in device
// pixels) the way a moved window is kept on the screen; a grabbed edge stops
// at the output's edge and one logical pixel short of the opposite edge.
CRect DragFrame(const CRect& start, unsigned grip, QPoint delta, double ratio, QSize output);

// `frame` after an arrow key (Qt::Key_Left .. Qt::Key_Down): a step of one
// logical pixel; with `bResize` the right or bottom edge moves instead of
// the whole frame. Other keys leave it as it is.
CRect StepFrame(const CRect& frame, int key, bool bResize, double ratio, QSize output);

// An output as Qt reports it on Wayland: its top left in logical pixels and
// its scale.
struct OutputOrigin
{
    QPoint logical;
    double ratio = 1.0;
};

// The frame on output `index` of `outputs` in the desktop's device pixels,
// which the X11 frame window records too. An output's device pixels start
// at its logical top left times its scale, counted from the top left of all
// outputs so placed: the rule the desktop host lays its page out by on
// Wayland, so that both name the same place. An index out of range leaves
// the frame as it is.
CRect OutputFrameToDesktop(const CRect& frame, const QVector<OutputOrigin>& outputs, int index);

// The output beside output `from` in the direction of the arrow key `key`
// (Qt::Key_Left .. Qt::Key_Down), of `outputs` in logical pixels: of those
// that lie wholly past that edge of it, the nearest by centre, counting a
// step across the direction as much as one along it. -1 when none lies
// that way or `key` is no arrow.
int NeighbourOutput(const QVector<QRect>& outputs, int from, int key);

// `frame`, in device pixels of an output at scale `fromRatio`, moved to an
// output of `output` device pixels at scale `toRatio`: the same place and
// size in logical pixels, as a window keeps when it changes screens, made
// smaller where it does not fit and pushed onto the output as a moved
// window is.
CRect FrameOnOtherOutput(const CRect& frame, double fromRatio, double toRatio, QSize output);
