#pragma once
// Where the frames of a dial lie on the page, in the device coordinates they are drawn in.
// The view's mouse editing goes through these, so that a click lands on the frame drawn
// under it at every dial scale and anchoring.
#include "platform/Gdi.h"

class CCadran;
class CObjetCadre;

struct FrameHit {
    CObjetCadre* frame = nullptr;  // null: no frame under the point
    int zone = 0;                  // CObjetCadre::HitTest zones, 0 when none
    gdi::Rect drawRect;            // where that frame is drawn
};

// The rectangle the frame is drawn in when the dial draws its frames with that anchor point
// and page rectangle.
gdi::Rect FrameDrawRect(const CCadran& dial, const CObjetCadre& frame, const gdi::DC& dc, gdi::Point anchor,
                        const gdi::Rect& pageRect);
// The first frame whose drawn rectangle (with its handle margins) holds the device point.
FrameHit HitTestFramesOnPage(CCadran& dial, const gdi::DC& dc, gdi::Point anchor, const gdi::Rect& pageRect,
                             gdi::Point point);
// What to repaint when the frame changes: its drawn rectangle with the handle margins.
gdi::Rect FrameRepaintRect(const CCadran& dial, const CObjetCadre& frame, const gdi::DC& dc, gdi::Point anchor,
                           const gdi::Rect& pageRect);

// Where a new frame goes: the top-left corner, in the picture's pixels, of a rectangle of the
// given size inside area (a part of the picture of the page) that covers the fewest drawn
// pixels, and of those the one nearest a corner of area (the top-left one first), so that it
// hides no line, number or other frame. Drawn pixels are those not of the page's background,
// its most common colour in area. A rectangle larger than area goes to its top-left corner.
gdi::Point FreePlace(const gdi::Image& picture, gdi::Size size, const gdi::Rect& area);
