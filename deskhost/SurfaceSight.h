#pragma once

#include <QRect>

#include <vector>

// Whether anyone can see the picture frame on Wayland. A client there is not
// told what covers its surfaces; the compositor only stops asking a surface
// it does not show for frames (sway, under a full-screen window), and Qt then
// reports the window unexposed until the requests come back.

// A desktop host's surface as its window reports it.
struct SurfaceSight
{
    QRect part;               // what it shows of the desktop, in the desktop's device pixels
    bool exposedOnce = false; // exposed since it was last shown
    bool exposed = false;
};

// True when the surface `surface` of `surfaces` is the one that holds most of
// `frame` (the desktop's device pixels), and has been exposed since it was
// shown and is exposed no longer. One not yet exposed is only starting; the
// other surfaces show no part of the frame that counts. A null frame is never
// unseen.
bool IsFrameUnseenOn(size_t surface, const QRect& frame, const std::vector<SurfaceSight>& surfaces);
