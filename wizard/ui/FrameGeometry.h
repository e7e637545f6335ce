#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QRect>
#include <QSize>
#include <QVector>

// The arithmetic of the picture frame: its miniature on the position page,
// the pin corner chosen for "Auto Determine" and the rule that keeps a moved
// frame window on the screen.

// The frame drawn in a miniature of the screen whose client area is `client`:
// scaled by (client - 2) / screen, cut toward zero, the left and top edges
// shifted by the 2 pixels of the miniature's own border. An empty screen
// gives an empty rectangle.
CRect ComputeMiniature(const CRect& frame, QSize screen, QSize client);

// `pin` itself, unless it is ID_PIN_AUTO: then the corner the window is
// nearest to. A tie counts as bottom or right; Center is never chosen here.
qint32 ResolvePinCorner(qint32 pin, const CRect& window, QSize screen);

// A moved window's rectangle pushed back onto the screen: top, then bottom,
// then left, then right, so a window larger than the screen ends flush with
// its bottom and right edges.
CRect ConstrainMove(const CRect& window, QSize screen);

// ConstrainMove on a desktop of several monitors (`monitors`, in the same
// pixels, within `screen`, which bounds them). Monitors of different sizes
// leave parts of the bounding rectangle that no monitor shows, such as the
// strip below a shorter monitor beside a taller one. A window that, pushed
// back inside the bounding rectangle, still reaches into such a part is moved
// the shortest way onto the nearest monitor that can hold it whole; one that
// no monitor can hold stays where the bounding rule put it. A window that
// lies on the monitors, across two of them included, stays. No monitors:
// ConstrainMove alone.
CRect ConstrainMoveToMonitors(const CRect& window, QSize screen, const QVector<QRect>& monitors);
