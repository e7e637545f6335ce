/*
 * Scales each output's logical place to device pixels, then shifts every part so that the union's
 * top left is the origin. PartHoldingMostOf picks a part by the area it shares with a rectangle.
 */
#include "deskhost/DesktopParts.h"

std::vector<QRect> DesktopParts(const std::vector<OutputPlace>& outputs, QSize* desktop)
{
    std::vector<QRect> parts;
    QRect extent;
    for (const OutputPlace& output : outputs) {
        const QRect& logical = output.logical;
        // Example: logical (1920,0,1280,720) at ratio 1.5 gives (2880,0,1920,1080).
        const QRect device(qRound(logical.x() * output.ratio), qRound(logical.y() * output.ratio),
                           qRound(logical.width() * output.ratio),
                           qRound(logical.height() * output.ratio));
        parts.push_back(device);
        extent = extent.united(device);
    }
    // Parts at x −1920 and 0 become 0 and 1920.
    for (QRect& part : parts)
        part.translate(-extent.topLeft());
    *desktop = extent.size();
    return parts;
}

int PartHoldingMostOf(const QRect& rect, const std::vector<QRect>& parts)
{
    int best = -1;
    qint64 bestArea = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const QRect shared = parts[i].intersected(rect);
        const qint64 area = qint64(shared.width()) * shared.height();
        // Strictly greater keeps the first of equals, and with bestArea starting at 0 a rectangle
        // no part touches leaves -1.
        if (area > bestArea) {
            bestArea = area;
            best = int(i);
        }
    }
    return best;
}
