/*
 * Takes each visible window above the host from the frame's region in order. The frame counts as
 * covered once nothing of it is left.
 */
#include "deskhost/FrameCover.h"

#include "deskhost/DesktopParts.h"

#include <QRegion>

namespace {

QRect MonitorOf(const QRect& window, const std::vector<QRect>& monitors)
{
    const int monitor = PartHoldingMostOf(window, monitors);
    // A full-screen window on no monitor covers only its own rectangle.
    return monitor >= 0 ? monitors[size_t(monitor)] : window;
}

} // namespace

bool IsFrameCovered(const QRect& frame, const std::vector<StackedWindow>& above,
                    quint32 currentWorkspace, const std::vector<QRect>& monitors)
{
    QRegion showing(frame);
    for (const StackedWindow& window : above) {
        if (window.hidden ||
            (window.workspace != kOnAllWorkspaces && window.workspace != currentWorkspace))
            continue;
        showing -= window.fullScreen ? MonitorOf(window.rect, monitors) : window.rect;
        // Nothing further down the list can uncover pixels, so the loop may stop here.
        if (showing.isEmpty())
            return true;
    }
    return showing.isEmpty();
}
