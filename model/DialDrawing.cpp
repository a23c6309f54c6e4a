/*
 * Shared helpers for drawing dials. Each sun position is projected twice: in device pixels offset
 * by the drawing origin and, when the dial collects shapes, in tenths of a millimetre offset by
 * the export anchor. Both copies are clipped together so the export keeps what the screen shows.
 * Lines are split around the dial's number boxes before reaching the DC, and ProbeDC stands in for
 * a DC, recording boxes for text and short strokes instead of drawing. CurveTracer joins
 * successive visible segments into polylines and needs Finish at the end. SunProjector tries a
 * cheap face-map projection and falls back to the full horizontal route whenever that answer is
 * unsure or its rounding is not settled.
 */
#include "model/DialDrawing.h"

#include "app/Accessors.h"
#include "docview/CDrawingTools.h"
#include "model/Astronomy.h"
#include "model/LabelBoxes.h"
#include "model/PlaneDialGeometry.h"
#include "model/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace dialdraw {

// Borrows the application's shared tools when there are any. Otherwise it builds its own from this
// DC and records them in the application context.
ToolsScope::ToolsScope(const gdi::DC& dc)
{
    tools_ = GetDrawingTools();
    if (!tools_) {
        own_ = std::make_unique<CDrawingTools>(dc);
        tools_ = own_.get();
        GetAppContext().drawingTools = tools_;
    }
}

// Only tools this scope made are unregistered, and only while the context still points at them, so
// a scope that merely borrowed leaves the shared tools alone; own_ frees them afterwards.
ToolsScope::~ToolsScope()
{
    if (own_ && GetAppContext().drawingTools == own_.get())
        GetAppContext().drawingTools = nullptr;
}

namespace {

// A coordinate kept within +-2^29.
int Limited(std::int64_t v)
{
    // 2^29 is 536870912, so two limited values can be added as int without overflow.
    static constexpr std::int64_t kLimit = std::int64_t{1} << 29;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

int ScreenPixelsPerInchY()
{
    const int dpi = GetAppContext().screenPixelsPerInchY;
    // 96 dots per inch is used while the context holds no screen resolution.
    return dpi > 0 ? dpi : 96;
}

int HeightOnDevice(const gdi::DC& dc, int pixels)
{
    // Rescales a screen pixel height to the device's resolution: 10 pixels on a 96 dpi screen
    // become 10*600/96, about 62, on a 600 dpi device. A device that reports no resolution keeps
    // the count unchanged.
    const int dpi = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    return dpi > 0 ? gdi::MulDiv(pixels, dpi, ScreenPixelsPerInchY()) : pixels;
}

double Distance(gdi::Point a, gdi::Point b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

gdi::Point Offset(gdi::Point p, gdi::Point origin)
{
    // Sums in 64 bits so a far point plus the origin cannot wrap before Limited brings it into
    // range.
    return {Limited(std::int64_t{p.x} + origin.x), Limited(std::int64_t{p.y} + origin.y)};
}

bool LineInterval(const gdi::Rect& rect, double px, double py, double dx, double dy, double& lo, double& hi)
{
    // Narrows the parameter range [lo, hi] of p + t*d to where the line lies in rect, edges
    // included. lo and hi come in as the starting range, so passing 0 and 1 clips a segment. With
    // no motion on an axis the range survives only if p already lies between that axis's bounds.
    const auto edge = [&](double p, double d, double low, double high) {
        if (d == 0.0)
            return p >= low && p <= high;
        double t1 = (low - p) / d;
        double t2 = (high - p) / d;
        // A negative direction meets the high edge first, so the two crossings are put in order.
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        return lo <= hi;
    };
    return edge(px, dx, rect.left, rect.right) && edge(py, dy, rect.top, rect.bottom) && lo <= hi;
}

gdi::Point Clamp(gdi::Point p, const gdi::Rect& rect)
{
    // std::max keeps the upper bound from falling below the lower one on an inverted rectangle,
    // which std::clamp does not allow.
    return {std::clamp(p.x, rect.left, std::max(rect.left, rect.right)),
            std::clamp(p.y, rect.top, std::max(rect.top, rect.bottom))};
}

bool ClipSegment(const gdi::Rect& rect, gdi::Point& a, gdi::Point& b)
{
    // Example: a=(-10,0), b=(10,0) against left 0 and right 5 gives dx 20, lo 0.5 and hi 0.75, so
    // a becomes (0,0) and b becomes (5,0).
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    double lo = 0.0;
    double hi = 1.0;
    if (!LineInterval(rect, a.x, a.y, dx, dy, lo, hi))
        return false;
    // Both new ends are measured from the original a, so a is copied before it moves.
    const gdi::Point start = a;
    // Rounding can push an end one unit past the edge; Clamp brings it back.
    if (lo > 0.0)
        a = Clamp({RoundToInt(start.x + lo * dx), RoundToInt(start.y + lo * dy)}, rect);
    if (hi < 1.0)
        b = Clamp({RoundToInt(start.x + hi * dx), RoundToInt(start.y + hi * dy)}, rect);
    return true;
}

ExportFrame MakeExportFrame(const CCadran& dial, gdi::Point origin)
{
    // In 64 bits, then limited as Offset limits: a damaged document may hold any size and
    // anchor.
    const std::int64_t anchorX = std::int64_t{dial.anchorX} * 10;
    // dial.anchorY counts from the sheet's bottom while the export's y counts from its top, hence
    // height minus anchorY.
    const std::int64_t anchorY = (std::int64_t{dial.height} - dial.anchorY) * 10;
    const gdi::Rect sheet{0, 0, Limited(std::int64_t{dial.width} * 10), Limited(std::int64_t{dial.height} * 10)};
    ExportFrame frame;
    frame.anchor = {Limited(anchorX), Limited(anchorY)};
    // Device pixels per tenth of a millimetre of the dial.
    const double kx = dial.scale * dial.pixelsPerMmX / 10.0;
    const double ky = dial.scale * dial.pixelsPerMmY / 10.0;
    const gdi::Rect& r = dial.GetDrawRect();
    // Without a positive scale on both axes or a non-empty drawing rectangle, the whole sheet is
    // the frame.
    if (!(kx > 0.0) || !(ky > 0.0) || r.IsEmpty()) {
        frame.rect = sheet;
        return frame;
    }
    // A device coordinate becomes tenths as its distance from the origin divided by kx, shifted to
    // the anchor. y is also flipped, so the device rectangle's bottom gives the export top.
    frame.rect.left = Limited(anchorX + RoundToInt((static_cast<double>(r.left) - origin.x) / kx));
    frame.rect.right = Limited(anchorX + RoundToInt((static_cast<double>(r.right) - origin.x) / kx));
    frame.rect.top = Limited(anchorY - RoundToInt((static_cast<double>(r.bottom) - origin.y) / ky));
    frame.rect.bottom = Limited(anchorY - RoundToInt((static_cast<double>(r.top) - origin.y) / ky));
    // Pixels are coarser than the export: keep it on the sheet.
    frame.rect = gdi::Rect::Intersect(frame.rect, sheet);
    return frame;
}

Projected ProjectBoth(const CCadran& dial, double azimuth, double altitude, gdi::Point origin,
                      const ExportFrame& frame)
{
    Projected p;
    // The device copy is always made. The export copy is made only when shapes are collected;
    // otherwise exported keeps its default.
    dial.Project(azimuth, altitude, p.device.x, p.device.y, true, true);
    p.device = Offset(p.device, origin);
    if (dial.collectShapes) {
        dial.Project(azimuth, altitude, p.exported.x, p.exported.y, false, true);
        p.exported = Offset(p.exported, frame.anchor);
    }
    return p;
}

namespace {

// The export piece of a segment drawn on the device: clipped to the export rectangle the
// same way; a piece the rounding of the device lets through but the export rectangle would
// not is pinned to its edge, so that the export keeps every drawn piece.
void ClipExport(const CCadran& dial, const ExportFrame& frame, gdi::Point& a, gdi::Point& b, bool extend)
{
    // extend picks the dial's own clip, the same choice ClipStraight makes for the device copy.
    const bool kept = extend ? dial.ClipSegmentToDial(frame.rect, a, b) : ClipSegment(frame.rect, a, b);
    if (!kept) {
        a = Clamp(a, frame.rect);
        b = Clamp(b, frame.rect);
    }
}

}  // namespace

bool DrawStraight(CCadran& dial, gdi::DC& dc, const ExportFrame& frame, Projected& a, Projected& b, bool extend)
{
    // Returns false and draws nothing when the device segment misses the drawing rectangle.
    if (!ClipStraight(dial, frame, a, b, extend))
        return false;
    DrawClipped(dial, dc, a, b);
    return true;
}

bool ClipStraight(const CCadran& dial, const ExportFrame& frame, Projected& a, Projected& b, bool extend)
{
    const gdi::Rect& rect = dial.GetDrawRect();
    // Visibility is decided on the device copy alone; the export copy is clipped afterwards and
    // never rejects the segment.
    const bool visible = extend ? dial.ClipSegmentToDial(rect, a.device, b.device)
                                : ClipSegment(rect, a.device, b.device);
    if (!visible)
        return false;
    if (dial.collectShapes)
        ClipExport(dial, frame, a.exported, b.exported, extend);
    return true;
}

namespace {

// A number box as the lines meet it: its bounds, to pass by the segments far from it at
// little cost, and its edges, each with the normal pointing out of the box.
struct KeepOut {
    // Bounds start inverted so the first corner sets each of them.
    double left = HUGE_VAL;
    double top = HUGE_VAL;
    double right = -HUGE_VAL;
    double bottom = -HUGE_VAL;
    struct Edge {
        LabelBox::PointD from;
        double nx = 0.0;
        double ny = 0.0;
    };
    std::array<Edge, 4> edges{};
};

KeepOut KeepOutOf(const LabelBox& box)
{
    KeepOut k;
    for (const LabelBox::PointD& c : box.corners) {
        k.left = std::min(k.left, c.x);
        k.right = std::max(k.right, c.x);
        k.top = std::min(k.top, c.y);
        k.bottom = std::max(k.bottom, c.y);
    }
    // Each edge keeps the side of the box's centre.
    double cx = 0.0, cy = 0.0;
    for (const LabelBox::PointD& c : box.corners) {
        cx += c.x / 4.0;
        cy += c.y / 4.0;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const LabelBox::PointD& e0 = box.corners[i];
        const LabelBox::PointD& e1 = box.corners[(i + 1) % 4];
        // The edge is rotated a quarter turn, then flipped when it points toward the centre, so
        // normals point outwards whichever way the corners wind.
        double nx = e1.y - e0.y;
        double ny = e0.x - e1.x;
        if ((cx - e0.x) * nx + (cy - e0.y) * ny > 0.0) {
            nx = -nx;
            ny = -ny;
        }
        k.edges[i] = {e0, nx, ny};
    }
    return k;
}

// The part [lo, hi] of the segment from p along d inside the convex box; false when none.
bool InsideBox(const KeepOut& box, double px, double py, double dx, double dy, double& lo, double& hi)
{
    lo = 0.0;
    hi = 1.0;
    // Each edge trims the parameter range, as in LineInterval but against a convex quadrilateral.
    for (const KeepOut::Edge& e : box.edges) {
        // Inside where (point - e.from) . n <= 0.
        const double start = (px - e.from.x) * e.nx + (py - e.from.y) * e.ny;
        const double rate = dx * e.nx + dy * e.ny;
        // A segment parallel to an edge is either wholly outside that edge or not trimmed by it.
        if (rate == 0.0) {
            if (start > 0.0)
                return false;
            continue;
        }
        // t is where the segment crosses the edge's line. Moving outward (rate > 0) it bounds the
        // exit; moving inward it bounds the entry.
        const double t = -start / rate;
        if (rate > 0.0)
            hi = std::min(hi, t);
        else
            lo = std::max(lo, t);
    }
    // Strict comparison: a segment that only touches the box counts as outside it.
    return lo < hi;
}

}  // namespace

namespace {

// The runs of the polyline that the number boxes of the dial leave, each drawn by draw.
template <class Draw>
void RunsAround(const CCadran& dial, const gdi::Point* points, int count, Draw draw)
{
    // Only the boxes the polyline comes near; with none, it is drawn whole.
    int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(), bottom = right;
    // The polyline's bounding box selects the boxes worth testing.
    for (int k = 0; k < count; ++k) {
        left = std::min(left, points[k].x);
        right = std::max(right, points[k].x);
        top = std::min(top, points[k].y);
        bottom = std::max(bottom, points[k].y);
    }
    std::vector<KeepOut> boxes;
    for (const LabelBox& box : dial.numberBoxes) {
        const auto [xLow, xHigh] = std::minmax({box.corners[0].x, box.corners[1].x, box.corners[2].x, box.corners[3].x});
        const auto [yLow, yHigh] = std::minmax({box.corners[0].y, box.corners[1].y, box.corners[2].y, box.corners[3].y});
        if (xHigh >= left && xLow <= right && yHigh >= top && yLow <= bottom)
            boxes.push_back(KeepOutOf(box));
    }
    if (boxes.empty()) {
        if (count >= 2)
            draw(points, count);
        return;
    }
    // The bounds of them all, which most segments stay out of.
    KeepOut all;
    for (const KeepOut& box : boxes) {
        all.left = std::min(all.left, box.left);
        all.top = std::min(all.top, box.top);
        all.right = std::max(all.right, box.right);
        all.bottom = std::max(all.bottom, box.bottom);
    }
    // True when the segment's bounding box misses the box, so the segment cannot cross it.
    const auto apart = [](const KeepOut& box, gdi::Point p, gdi::Point q) {
        return std::max(p.x, q.x) < box.left || std::min(p.x, q.x) > box.right || std::max(p.y, q.y) < box.top ||
               std::min(p.y, q.y) > box.bottom;
    };
    std::vector<gdi::Point> run;
    const auto flush = [&] {
        // A run of fewer than two points is dropped without drawing.
        if (run.size() >= 2)
            draw(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    // The parts of the segment the boxes leave, in order.
    std::vector<std::pair<double, double>> covered;
    for (int k = 1; k < count; ++k) {
        const gdi::Point p = points[k - 1];
        const gdi::Point q = points[k];
        const double dx = static_cast<double>(q.x) - p.x;
        const double dy = static_cast<double>(q.y) - p.y;
        covered.clear();
        // at(0) is exactly p, so runs carried over from the previous segment join at the shared
        // point.
        const auto at = [&](double t) { return gdi::Point{p.x + RoundToInt(t * dx), p.y + RoundToInt(t * dy)}; };
        for (const KeepOut& box : boxes) {
            // Once the segment misses the union of all boxes, no box can cut it and the loop
            // stops.
            if (apart(all, p, q))
                break;
            if (apart(box, p, q))
                continue;
            double lo = 0.0, hi = 1.0;
            // A corner the line only grazes leaves no pixel out.
            if (InsideBox(box, p.x, p.y, dx, dy, lo, hi) && at(lo) != at(hi))
                covered.emplace_back(lo, hi);
        }
        // Sorted by entry, the covered ranges are walked in order. Overlapping ranges merge
        // because from only moves forward to the furthest exit.
        std::sort(covered.begin(), covered.end());
        double from = 0.0;
        for (const auto& [lo, hi] : covered) {
            // The free gap before a covered range is drawn up to the box. It extends the carried
            // run when that run ends where the gap starts; otherwise it starts a new run. Example:
            // one box over [0.3, 0.6] draws p to at(0.3) and leaves at(0.6) to q open.
            if (lo > from) {
                if (run.empty() || run.back() != at(from)) {
                    flush();
                    run.push_back(at(from));
                }
                run.push_back(at(lo));
                flush();
            }
            from = std::max(from, hi);
        }
        // A free tail stays open so the next segment can extend it; a segment ending inside a box
        // closes the run.
        if (from < 1.0) {
            if (run.empty() || run.back() != at(from)) {
                flush();
                run.push_back(at(from));
            }
            run.push_back(q);
        } else {
            flush();
        }
    }
    flush();
}

}  // namespace

void DrawAround(const CCadran& dial, gdi::DC& dc, const gdi::Point* points, int count)
{
    // With no boxes there is nothing to avoid, so the polyline goes to the DC in one call.
    if (dial.numberBoxes.empty()) {
        dc.Polyline(points, count);
        return;
    }
    RunsAround(dial, points, count, [&](const gdi::Point* run, int n) { dc.Polyline(run, n); });
}

void DrawLineAround(const CCadran& dial, gdi::DC& dc, gdi::Point from, gdi::Point to)
{
    const gdi::Point points[2] = {from, to};
    // From a single segment each run has exactly two points, so MoveTo and LineTo draw it.
    RunsAround(dial, points, 2, [&](const gdi::Point* run, int n) {
        dc.MoveTo(run[0].x, run[0].y);
        dc.LineTo(run[n - 1].x, run[n - 1].y);
    });
}

ProbeDC::ProbeDC(gdi::DC& measuring, double shortStroke) : measuring_(measuring), shortStroke_(shortStroke)
{
    // Copies the measuring DC's font, alignment, pen and position so probed output lays out as it
    // would on that DC.
    SelectFont(measuring.GetCurrentFont());
    SetTextAlign(measuring.GetTextAlign());
    SelectPen(measuring.GetCurrentPen());
    MoveTo(measuring.GetCurrentPosition().x, measuring.GetCurrentPosition().y);
}

void ProbeDC::KeepStroke(gdi::Point a, gdi::Point b)
{
    // A stroke is kept only while keeping is set and only if it is no longer than shortStroke_. It
    // becomes an axis-aligned box widened on each side by half the pen width, at least half a
    // unit.
    if (!keeping || std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y) > shortStroke_)
        return;
    // The stroke with its pen's width.
    const double half = std::max(0.5, GetCurrentPen().width / 2.0);
    LabelBox box;
    const double left = std::min(a.x, b.x) - half, right = std::max(a.x, b.x) + half;
    const double top = std::min(a.y, b.y) - half, bottom = std::max(a.y, b.y) + half;
    box.corners = {LabelBox::PointD{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    kept.push_back(box);
}

bool ProbeDC::LineTo(int x, int y)
{
    KeepStroke(GetCurrentPosition(), {x, y});
    // Moves the current position as a real LineTo would, so chained calls record each stroke.
    MoveTo(x, y);
    return true;
}

bool ProbeDC::Polyline(const gdi::Point* points, int count)
{
    // Unlike LineTo, this leaves the current position unchanged.
    for (int i = 1; i < count; ++i)
        KeepStroke(points[i - 1], points[i]);
    return true;
}

bool ProbeDC::TextOut(int x, int y, std::string_view text)
{
    if (!keeping)
        return true;
    // Measured large and scaled down, as the numbers are: the same on every device.
    gdi::LogFont large = GetCurrentFont();
    const double height = std::abs(large.height);
    // A zero height has nothing to scale from, so the text is boxed through the probe's own
    // measuring.
    if (height == 0.0) {
        kept.push_back(TextBox(*this, x, y, text));
        return true;
    }
    constexpr int kLarge = 1000;
    // Example: height -12 is measured at -1000 with the width scaled by 1000/12, then the size is
    // scaled back by 12/1000.
    large.height = large.height < 0 ? -kLarge : kLarge;
    large.width = RoundToInt(large.width * kLarge / height);
    const gdi::LogFont old = measuring_.SelectFont(large);
    const TextSize size = Scaled(MeasureText(measuring_, text), height / kLarge);
    // The measuring DC gets its font back, so probing leaves it as it was.
    measuring_.SelectFont(old);
    // The box is placed with the probe's real font escapement and the current alignment.
    kept.push_back(TextBoxOf(size, x, y, GetTextAlign(), GetCurrentFont().escapement));
    return true;
}

int ProbeDC::DrawText(std::string_view text, gdi::Rect& rect, unsigned format)
{
    const gdi::TextLayout layout = LayoutDrawText(text, rect, format);
    // A DT_CALCRECT call only measures and adds no box. Otherwise each laid-out line adds a box
    // one line height tall.
    if (keeping && !(format & gdi::DT_CALCRECT))
        for (const gdi::TextLine& line : layout.lines) {
            const double l = line.x, t = line.y, r = line.x + line.width, b = line.y + layout.lineHeight;
            LabelBox box;
            box.corners = {LabelBox::PointD{l, t}, {r, t}, {r, b}, {l, b}};
            kept.push_back(box);
        }
    if (format & gdi::DT_CALCRECT)
        rect = layout.bounds;
    return layout.height;
}

gdi::Size ProbeDC::GetTextExtent(std::string_view text) const
{
    // Measures with this probe's font on the real DC, then restores that DC's font.
    const gdi::LogFont old = measuring_.SelectFont(GetCurrentFont());
    const gdi::Size size = measuring_.GetTextExtent(text);
    measuring_.SelectFont(old);
    return size;
}

gdi::TextMetrics ProbeDC::GetTextMetrics() const
{
    const gdi::LogFont old = measuring_.SelectFont(GetCurrentFont());
    const gdi::TextMetrics metrics = measuring_.GetTextMetrics();
    measuring_.SelectFont(old);
    return metrics;
}

void DrawClipped(CCadran& dial, gdi::DC& dc, const Projected& a, const Projected& b)
{
    const gdi::Point points[2] = {a.device, b.device};
    // Only the device copy is split around number boxes; the export segment is recorded whole.
    DrawAround(dial, dc, points, 2);
    if (dial.collectShapes)
        dial.AddSegmentShape(a.exported.x, a.exported.y, b.exported.x, b.exported.y);
}

CurveTracer::CurveTracer(CCadran& dial, gdi::DC& dc, gdi::Point origin)
    : dial_(dial), dc_(dc), origin_(origin), record_(dial.collectShapes != 0), frame_(MakeExportFrame(dial, origin))
{
}

void CurveTracer::Add(double azimuth, double altitude)
{
    AddPoint(ProjectBoth(dial_, azimuth, altitude, origin_, frame_));
}

void CurveTracer::AddPoint(const Projected& p)
{
    // The first point after construction or Break only becomes the previous point. Each later
    // point adds a segment from it and stays as previous even when that segment is skipped.
    if (!havePrevious_) {
        previous_ = p;
        havePrevious_ = true;
        return;
    }
    Projected a = previous_;
    Projected b = p;
    previous_ = p;
    // A skipped segment breaks the chain: the next visible segment will not start at the
    // polyline's last point, so it begins a new one.
    if (!dial_.IsInsideDial(dial_.GetDrawRect(), a.device, b.device))
        return;
    // A segment extends the current polyline only when it starts at its last device point.
    // Otherwise the pending polyline is drawn and a new one begins.
    const bool continues = !polyline_.empty() && polyline_.back() == a.device;
    if (!continues) {
        Flush();
        polyline_.push_back(a.device);
    }
    polyline_.push_back(b.device);
    if (record_) {
        // Export ends are pinned to the frame rather than dropped, so each drawn device segment
        // has an export piece.
        if (!dial_.IsInsideDial(frame_.rect, a.exported, b.exported)) {
            a.exported = Clamp(a.exported, frame_.rect);
            b.exported = Clamp(b.exported, frame_.rect);
        }
        // A new export shape starts whenever a new device polyline does, keeping the two in step.
        if (!continues)
            dial_.BeginShape(a.exported.x, a.exported.y);
        dial_.AddShapePoint(b.exported.x, b.exported.y);
    }
}

void CurveTracer::Break()
{
    // Only cuts the link to the previous point. The pending polyline stays until the next Flush or
    // Finish draws it.
    havePrevious_ = false;
}

void CurveTracer::Flush()
{
    if (polyline_.size() >= 2)
        DrawAround(dial_, dc_, polyline_.data(), static_cast<int>(polyline_.size()));
    polyline_.clear();
}

void CurveTracer::Finish()
{
    // Without this final call the last polyline is never drawn.
    Flush();
    havePrevious_ = false;
}

void DrawPolylineCross(gdi::DC& dc, gdi::Point p, int half)
{
    const gdi::Point horizontal[2] = {{p.x - half, p.y}, {p.x + half, p.y}};
    const gdi::Point vertical[2] = {{p.x, p.y - half}, {p.x, p.y + half}};
    // Two separate strokes are used, so the arms are not joined by a diagonal.
    dc.Polyline(horizontal, 2);
    dc.Polyline(vertical, 2);
}

void DrawFootMark(const CCadran& dial, gdi::DC& dc, gdi::Point foot)
{
    ToolsScope tools(dc);
    PenScope pen(dc, tools.Tools().blackPen);
    FontScope font(dc, tools.Tools().courier9);
    // One millimetre in device pixels sets both the arm length and the label offset.
    const int m = RoundToInt(dial.pixelsPerMmX);
    DrawPolylineCross(dc, foot, m);
    AlignScope align(dc, gdi::TA_LEFT | gdi::TA_TOP);
    dc.TextOut(foot.x + m, foot.y + m / 2, "A");
}

void DrawStyleShadow(gdi::DC& dc, gdi::Point from, gdi::Point to, bool greyBrush)
{
    ToolsScope tools(dc);
    const gdi::COLORREF grey = gdi::RGB(192, 192, 192);
    // The pen is three units at the tools' scale and never below one pixel; PenScope restores the
    // old pen.
    PenScope pen(dc, gdi::Pen{gdi::PS_SOLID, std::max(1, RoundToInt(3.0 * tools.Tools().Scale())), grey});
    std::optional<gdi::Brush> oldBrush;
    // The grey brush is selected only on request and put back after the stroke.
    if (greyBrush)
        oldBrush = dc.SelectBrush(gdi::Brush{gdi::BS_SOLID, grey});
    const gdi::Point points[2] = {from, to};
    dc.Polyline(points, 2);
    if (oldBrush)
        dc.SelectBrush(*oldBrush);
}

bool LongitudeRowDrawn(int k, int mode)
{
    // Rows 9 and 27 are drawn in every mode but 0, rows 0 and 18 in modes 0 and 2, each multiple
    // of 3 in mode 3, and every row in mode 4. Example: mode 1 draws only 9 and 27.
    if ((k == 9 || k == 27) && mode != 0)
        return true;
    if ((k == 0 || k == 18) && (mode == 0 || mode == 2))
        return true;
    return (k % 3 == 0 && mode == 3) || mode == 4;
}

int LongitudePenEntry(int k)
{
    // Rows that are not multiples of 3 share entry 16. The others map symmetrically about k = 9
    // and k = 27: 0 and 18 give 12, 9 gives 15, 27 gives 9.
    if (k % 3 != 0)
        return 16;
    switch (k / 3) {
    case 0: case 6: return 12;
    case 1: case 5: return 13;
    case 2: case 4: return 14;
    case 3: return 15;
    case 7: case 11: return 11;
    case 8: case 10: return 10;
    default: return 9;
    }
}

EquatorialSun EquatorialSun::At(double hourAngle, double declination)
{
    // Caches the sine and cosine of both angles so the projections below reuse them.
    return {hourAngle, std::sin(hourAngle), std::cos(hourAngle), declination, std::sin(declination),
            std::cos(declination)};
}

void EquatorialSun::SetHourAngle(double angle)
{
    // Refreshes only the hour angle and its trigonometry; the declination terms are kept.
    hourAngle = angle;
    sinHourAngle = std::sin(angle);
    cosHourAngle = std::cos(angle);
}

namespace {

// |z| of the suns left to the fast route: nearer the zenith or the nadir
// EquatorialToHorizontal picks an azimuth of its own.
constexpr double kBelowZenith = 1.0 - 1e-10;

// True when value rounds to the same integer anywhere within slack of it.
bool Settled(double value, double slack)
{
    const double a = std::fabs(value);
    // Values of 1e9 or more, and NaN, are never settled.
    if (!(a < 1e9))
        return false;
    const double fraction = a - static_cast<double>(static_cast<long long>(a));
    // Rounding changes only at a half. Example: 12.3 with slack 0.1 is 0.2 from the half and
    // settled; 12.45 is only 0.05 from it and is not.
    return std::fabs(fraction - 0.5) > slack;
}

}  // namespace

SunProjector::SunProjector(const CCadran& dial, gdi::Point origin, const ExportFrame& frame, bool aboveHorizonOnly)
    : dial_(dial),
      origin_(origin),
      frame_(frame),
      aboveHorizonOnly_(aboveHorizonOnly),
      collect_(dial.collectShapes != 0)
{
    // At the pole, or without a face map, every sun takes the slow route.
    haveMap_ = !SiteAtPole() && dial.GetFaceMap(map_);
    site_ = CurrentSiteFrame();
}

bool SunProjector::OnFastRoute(const EquatorialSun& sun, HorizontalVector& v) const
{
    if (!haveMap_)
        return false;
    v = EquatorialToHorizontalVector(site_, sun.sinHourAngle, sun.cosHourAngle, sun.sinDeclination, sun.cosDeclination);
    // Near the zenith or nadir the fast route is refused, as the existing constant explains.
    return std::fabs(v.z) < kBelowZenith;
}

FaceMap::Light SunProjector::LightOf(const EquatorialSun& sun) const
{
    HorizontalVector v;
    // Off the fast route the light is Unsure, leaving the decision to the full projection.
    return OnFastRoute(sun, v) ? map_.LightOf(v, aboveHorizonOnly_) : FaceMap::Light::Unsure;
}

bool SunProjector::Project(const EquatorialSun& sun, Projected& p) const
{
    HorizontalVector v;
    // The fast route decides alone only when it finds the sun unlit or yields settled points.
    // Unsure light or unsettled rounding falls through to EquatorialToHorizontal, IsLit and
    // ProjectBoth.
    if (OnFastRoute(sun, v)) {
        const FaceMap::Light light = map_.LightOf(v, aboveHorizonOnly_);
        if (light == FaceMap::Light::Unlit)
            return false;
        if (light == FaceMap::Light::Lit && FastPoints(v, p))
            return true;
    }
    double azimuth = 0.0;
    double altitude = 0.0;
    EquatorialToHorizontal(sun.hourAngle, sun.sinHourAngle, sun.cosHourAngle, sun.declination, sun.sinDeclination,
                           sun.cosDeclination, azimuth, altitude);
    if (!dial_.IsLit(azimuth, altitude, aboveHorizonOnly_))
        return false;
    p = ProjectBoth(dial_, azimuth, altitude, origin_, frame_);
    return true;
}

bool SunProjector::FastPoints(const HorizontalVector& v, Projected& p) const
{
    double u = 0.0;
    double w = 0.0;
    double facing = 0.0;
    map_.Shadow(v, u, w, facing);
    // How far the trigonometry of Project may round from these products, in millimetres,
    // with a wide margin: both lose precision as the sun grazes the face.
    const double slackMm = std::max(1e-12 * (std::fabs(dial_.styleHeight) + std::fabs(u) + std::fabs(w)) * (1.0 / facing), 1e-12);
    // The units of Project, by its own conversion.
    double x = 0.0;
    double y = 0.0;
    planedial::FacePointToDialUnrounded(dial_, u, w, x, y, true, true);
    // The pixel slack is the millimetre slack times device pixels per millimetre at the dial's
    // scale.
    if (!Settled(x, slackMm * std::fabs(dial_.scale * dial_.pixelsPerMmX)) ||
        !Settled(y, slackMm * std::fabs(dial_.scale * dial_.pixelsPerMmY)))
        return false;
    p.device = Offset({RoundToInt(x), RoundToInt(y)}, origin_);
    if (collect_) {
        double tenthsX = 0.0;
        double tenthsY = 0.0;
        planedial::FacePointToDialUnrounded(dial_, u, w, tenthsX, tenthsY, false, true);
        // There are ten export tenths per millimetre, hence ten times the slack. An unsettled
        // export also sends the point to the slow route.
        if (!Settled(tenthsX, 10.0 * slackMm) || !Settled(tenthsY, 10.0 * slackMm))
            return false;
        p.exported = Offset({RoundToInt(tenthsX), RoundToInt(tenthsY)}, frame_.anchor);
    } else {
        p.exported = {};
    }
    return true;
}

}  // namespace dialdraw
