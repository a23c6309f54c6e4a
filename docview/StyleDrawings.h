#pragma once
// The style (gnomon) of the current dial as a flat piece to cut out: drawn at true size, so
// that a printout serves as a template, and as a dimensioned plan fitted into the page with
// the coordinates of its points A (foot of the style) and B (where its polar edge meets the
// dial). Both draw nothing without a dial; the rectangle the view passes is not used.
#include "platform/Gdi.h"

#include <string>

class CCadran;

void DrawStyleAtScale(gdi::DC& dc, const gdi::Rect& unused = {});
void DrawStylePlan(gdi::DC& dc, const gdi::Rect& unused = {});

// One dimension between two device points: extension lines out to the side (the left of the
// direction from the first point to the second when `otherSide` is set, else its right, on a
// drawing with y down), the dimension line with an arrow at each end, and the text above it.
// Nothing for two equal points.
void DrawDimension(gdi::DC& dc, int x1, int y1, int x2, int y2, const std::string& text, bool otherSide);

// The style as a plate to cut, at full size in millimetres, as the dial draws it: the style
// plan, the style at scale and the technical sheet all print this one. A style parallel to
// the face (east, west and polar dials) reaches the base limit on either side of its foot A,
// from C to B; any other runs from A to B, cut at the limit when truncation is wanted or
// where the dial itself cuts it, its centre being out of its reach.
struct StylePlate {
    double heightMm = 0.0;
    double baseMm = 0.0;       // along the dial, C to B for a parallel style
    double cutHeightMm = 0.0;  // the cut end's height when cut
    bool cut = false;          // labelled B*
    bool parallel = false;     // A in the middle of the base, the plate as high at both ends
};
StylePlate GetStylePlate(const CCadran& dial);

// A length as the style pages print it: the number and " mm", or "---" from 10 m on (as the
// coordinate tables) and for a length that is no number.
bool StyleWithinReach(double mm);
std::string StyleLengthText(double mm);
