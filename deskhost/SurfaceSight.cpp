/*
 * Decides whether a host surface that holds the picture frame has stopped being shown.
 */
#include "deskhost/SurfaceSight.h"

#include "deskhost/DesktopParts.h"

bool IsFrameUnseenOn(size_t surface, const QRect& frame, const std::vector<SurfaceSight>& surfaces)
{
    if (frame.isNull() || surface >= surfaces.size())
        return false;
    std::vector<QRect> parts;
    for (const SurfaceSight& sight : surfaces)
        parts.push_back(sight.part);
    // The parts keep the surfaces' order, so the index PartHoldingMostOf returns is compared
    // directly with `surface`.
    if (PartHoldingMostOf(frame, parts) != int(surface))
        return false;
    return surfaces[surface].exposedOnce && !surfaces[surface].exposed;
}
