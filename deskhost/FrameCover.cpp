#include "deskhost/FrameCover.h"

#include <QRegion>

namespace {

QRect MonitorOf(const QRect& window, const std::vector<QRect>& monitors)
{
    QRect best = window;
    qint64 bestArea = 0;
    for (const QRect& monitor : monitors) {
        const QRect shared = monitor.intersected(window);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            bestArea = area;
            best = monitor;
        }
    }
    return best;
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
        if (showing.isEmpty())
            return true;
    }
    return showing.isEmpty();
}
