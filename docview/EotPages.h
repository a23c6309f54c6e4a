#pragma once
// The equation-of-time pages of the reference year at the document's location: the annual
// graph, the monthly graph (one curve per month), the vertical curve against the sun's
// declination, and the table of values. Each draws the graph frame in its page rectangle
// (reference pixels) and works inside the plotting area, in device pixels.
#include "model/LabelBoxes.h"
#include "platform/Gdi.h"

#include <string>
#include <vector>

void DrawEotAnnualGraph(gdi::DC& dc, const gdi::Rect& page);
void DrawEotMonthlyGraph(gdi::DC& dc, const gdi::Rect& page);
void DrawEotDeclinationCurve(gdi::DC& dc, const gdi::Rect& page);
// The table also rewrites "teot.tmp" (tab-separated, whole seconds) for the table export.
void DrawEotTable(gdi::DC& dc, const gdi::Rect& page);

// What the labels of a graph keep clear of: the labels written before them (each label
// written is added) and the strokes of the curves and their marks (device units).
struct EotLabelRoom {
    std::vector<LabelBox> labels;
    std::vector<LabelBox> strokes;
    // True when the box runs into none of them, nor comes nearer a label than gap.
    bool Clear(const LabelBox& box, double gap) const;
    void AddStroke(gdi::Point from, gdi::Point to);
};

// A value of the table: "-0 mn 25 s", "-1 mn 25 s", "1 mn 25 s" (whole minutes and whole
// seconds, both truncated towards zero; the minutes' unit in the program language).
std::string FormatEotMinutesSeconds(double seconds);

// The date label of a point of the vertical curve: " day " at (x, y) and, for a day 11 to 15,
// " MONTH " too, each aligned so that it stands outside the loop. sideFlag: set when the
// values are not negated, which decides on which side of the curve the outside lies.
// room: what the texts keep clear of; a text that would run into it goes to the point's
// other corners, then a little further off the point, and is left out only when none of
// those places is clear.
void DrawEotDateLabel(gdi::DC& dc, bool sideFlag, int x, int y, int day, int month, EotLabelRoom* room = nullptr);
