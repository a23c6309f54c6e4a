// The three equation-of-time graphs: annual, monthly and the vertical curve (the figure of
// eight of the equation of time against the sun's declination).
#include "docview/EotPages.h"

#include "app/Formatting.h"
#include "app/TextHelpers.h"
#include "app/Translation.h"
#include "docview/CDrawingTools.h"
#include "docview/EotSettings.h"
#include "docview/PageLayout.h"
#include "model/Astronomy.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace {

// The minute scale covers 34 steps: the plot's height in the annual and monthly graphs, and its
// width in the vertical curve.
constexpr double kMinuteSpan = 34.0;

// The page's frame and its two axes (left and bottom edges of the plot), in the context's
// own pen.
gdi::Rect FrameAndAxes(gdi::DC& dc, const gdi::Rect& page)
{
    // DrawGraphFrame returns the plot rectangle inside the frame. The axes are drawn with whatever
    // pen the context already holds.
    const gdi::Rect plot = DrawGraphFrame(dc, page.left, page.top, page.right, page.bottom);
    dc.MoveTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    return plot;
}

int MiddleX(const gdi::Rect& plot)
{
    return (plot.left + plot.right) / 2;
}

// The heading in the title font and the explanation line in the small font, above the plot.
void HeadingLines(gdi::DC& dc, const CDrawingTools& tools, const gdi::Rect& plot, const EotSettings& s, double dy)
{
    dc.SelectFont(tools.times12Bold);
    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    dc.TextOut(MiddleX(plot), plot.top - TruncToInt(2 * dy), s.Heading(GetTranslatedString(653)));
    dc.SelectFont(tools.arial9);
    dc.TextOut(MiddleX(plot), plot.top - TruncToInt(dy), s.Explanation(true));
}

// Horizontal minute lines of the range, labelled on the left; the zero line in black.
void MinuteLines(gdi::DC& dc, const CDrawingTools& tools, const gdi::Rect& plot, const EotSettings& s, double dy,
                 int labelGap)
{
    dc.SetTextAlign(gdi::TA_RIGHT | gdi::TA_BASELINE);
    for (int k = s.lowMinute; k <= s.highMinute; ++k) {
        // Minute k sits (k - lowMinute) steps above the bottom axis, so lowMinute lies on the
        // axis. Worked: with lowMinute -16 and dy 10, minute 0 is 160 units up.
        const int y = plot.bottom - RoundToInt((k - s.lowMinute) * dy);
        dc.SelectPen(k == 0 ? tools.blackPen : tools.gridPen);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        // The baseline is dropped a quarter step below the line so that the digits stand level
        // with it.
        dc.TextOut(plot.left - labelGap, y + RoundToInt(dy / 4), FormatNumber(k, -1));
    }
}

int CurveY(const gdi::Rect& plot, const EotSettings& s, double minutes, double dy)
{
    // Measured down from the top, where highMinute lies: highMinute - 2 falls two steps below the
    // top.
    return plot.top + RoundToInt((s.highMinute - minutes) * dy);
}

// The box lies wholly inside the rectangle.
bool Inside(const LabelBox& box, const gdi::Rect& rect)
{
    // Every corner must lie within the closed rectangle, so a box touching an edge still counts as
    // inside.
    return std::all_of(box.corners.begin(), box.corners.end(), [&](const LabelBox::PointD& c) {
        return c.x >= rect.left && c.x <= rect.right && c.y >= rect.top && c.y <= rect.bottom;
    });
}

// The text alignments of the day number and of the month name of one date label.
struct LabelAlign {
    unsigned day;
    unsigned month;
};

constexpr unsigned kLeftTop = gdi::TA_LEFT | gdi::TA_TOP;
constexpr unsigned kRightTop = gdi::TA_RIGHT | gdi::TA_TOP;
constexpr unsigned kLeftBottom = gdi::TA_LEFT | gdi::TA_BOTTOM;
constexpr unsigned kRightBottom = gdi::TA_RIGHT | gdi::TA_BOTTOM;

// Where the labels of a month stand, so that they fall outside the loop of the curve.
bool DateLabelAlign(bool sideFlag, int day, int month, LabelAlign& a)
{
    // Months 1, 8, 9 and 10 share one corner pair, and 3, 4, 11 and 12 share the mirrored pair.
    // February and May change the day's corner at the 20th. In every case sideFlag swaps left and
    // right. Any other month returns false and leaves a untouched.
    switch (month) {
    case 1: case 8: case 9: case 10:
        a = sideFlag ? LabelAlign{kLeftTop, kRightBottom} : LabelAlign{kRightTop, kLeftBottom};
        return true;
    case 2:
        if (sideFlag)
            a = {day < 20 ? kLeftTop : kRightTop, kRightTop};
        else
            a = {day < 20 ? kRightTop : kLeftTop, kLeftTop};
        return true;
    case 3: case 4: case 11: case 12:
        a = sideFlag ? LabelAlign{kRightTop, kLeftBottom} : LabelAlign{kLeftTop, kRightBottom};
        return true;
    case 5:
        if (sideFlag)
            a = {day < 20 ? kRightTop : kRightBottom, kLeftBottom};
        else
            a = {day < 20 ? kLeftTop : kLeftBottom, kRightBottom};
        return true;
    case 6:
        a = sideFlag ? LabelAlign{kRightBottom, kLeftTop} : LabelAlign{kLeftBottom, kRightTop};
        return true;
    case 7:
        a = sideFlag ? LabelAlign{kLeftBottom, kRightTop} : LabelAlign{kRightBottom, kLeftTop};
        return true;
    default:
        return false;
    }
}

}  // namespace

void DrawEotAnnualGraph(gdi::DC& dc, const gdi::Rect& page)
{
    const DcAttributesGuard restore(dc);
    const PageTools tools(dc);
    const EotSettings s = EotSettings::Load();

    const gdi::Rect plot = FrameAndAxes(dc, page);
    const int days = IsLeapYear(s.year) ? 366 : 365;
    // The width is split into days - 1 steps so that day 1 lands on plot.left and the year's last
    // day on plot.right.
    const double dx = static_cast<double>(plot.Width()) / (days - 1);
    const double dy = plot.Height() / kMinuteSpan;
    const auto dayX = [&](int dayOfYear) { return plot.left + RoundToInt((dayOfYear - 1) * dx); };

    HeadingLines(dc, *tools, plot, s, dy);
    // Minute labels stand three days' width left of the axis.
    MinuteLines(dc, *tools, plot, s, dy, RoundToInt(3 * dx));

    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    dc.SelectPen(tools->gridPen);
    const auto dayLine = [&](int dayOfYear, int label) {
        const int x = dayX(dayOfYear);
        dc.MoveTo(x, plot.top);
        dc.LineTo(x, plot.bottom);
        dc.TextOut(x, plot.bottom + RoundToInt(dx), FormatNumber(label, -1));
    };
    for (int month = 1; month <= 12; ++month)
        for (int day : {1, 11, 21})
            dayLine(DayOfYear(day, month), day);
    // 31 December gets its own line, closing the grid at the right edge.
    dayLine(DayOfYear(31, 12), 31);

    dc.SelectFont(tools->times10);
    for (int month = 1; month <= 12; ++month)
        dc.TextOut(dayX(DayOfYear(15, month)), plot.bottom + TruncToInt(dy), FormatRomanHour(month));

    // 1 January, every even day, and 31 December.
    std::vector<int> points{1};
    // Even days up to the last even one: 2 to 364 in a common year, and 2 to 366 in a leap year.
    // In a leap year 366 already ends the list, so the check below does not add it twice.
    for (int d = 2; d <= 2 * (days / 2); d += 2)
        points.push_back(d);
    if (points.back() != days)
        points.push_back(days);
    dc.SelectPen(tools->blackPen);
    // The curve is one polyline: a move to the first point, then a line to each following one.
    for (std::size_t i = 0; i < points.size(); ++i) {
        int day = 0;
        int month = 0;
        DayOfYearToDate(points[i], day, month);
        const int x = dayX(points[i]);
        const int y = CurveY(plot, s, s.PlottedMinutes(day, month), dy);
        if (i == 0)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
    }
}

void DrawEotMonthlyGraph(gdi::DC& dc, const gdi::Rect& page)
{
    const DcAttributesGuard restore(dc);
    const PageTools tools(dc);
    const EotSettings s = EotSettings::Load();

    const gdi::Rect plot = FrameAndAxes(dc, page);
    // Thirty steps give 31 day columns, from day 1 on the left edge to day 31 on the right.
    const double dx = plot.Width() / 30.0;
    const double dy = plot.Height() / kMinuteSpan;
    const auto dayX = [&](int day) { return plot.left + RoundToInt((day - 1) * dx); };

    HeadingLines(dc, *tools, plot, s, dy);
    // Minute labels stand a third of a day's width left of the axis.
    MinuteLines(dc, *tools, plot, s, dy, RoundToInt(dx / 3));

    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    dc.SelectPen(tools->gridPen);
    for (int d = 1; d <= 31; ++d) {
        dc.MoveTo(dayX(d), plot.top);
        dc.LineTo(dayX(d), plot.bottom);
        dc.TextOut(dayX(d), plot.bottom + RoundToInt(dy / 2), FormatNumber(d, -1));
    }

    // The twelve curves first: each name then keeps clear of all of them.
    EotLabelRoom room;
    std::vector<std::vector<gdi::Point>> curves;
    dc.SelectPen(tools->blackPen);
    // Every day's point is kept in curves so that the name placement below can reuse it.
    for (int month = 1; month <= 12; ++month) {
        const int length = DaysInMonth(month - 1, s.year);
        std::vector<gdi::Point>& curve = curves.emplace_back();
        for (int day = 1; day <= length; ++day)
            curve.push_back({dayX(day), CurveY(plot, s, s.PlottedMinutes(day, month), dy)});
        // The stroke starts at the left edge at day 1's height. Each later segment is also
        // recorded in room so that the names keep clear of it.
        dc.MoveTo(plot.left, curve[0].y);
        for (int day = 2; day <= length; ++day) {
            dc.LineTo(curve[day - 1].x, curve[day - 1].y);
            room.AddStroke(curve[day - 2], curve[day - 1]);
        }
    }

    // Each name beside its curve: at its day of the table, on the side the sign convention
    // gives, unless a curve or another name is there; then at the nearest day, on either
    // side, a little further off, where it stands clear.
    static constexpr int kNameDay[12] = {10, 10, 5, 7, 6, 19, 15, 20, 25, 10, 5, 8};
    // When the sign is negated the name goes below the curve, otherwise above, by half a minute
    // step.
    const bool below = s.Negated();
    const int shift = RoundToInt(dy / 2);
    struct Spot {
        gdi::Point at;
        unsigned align;
    };
    for (int month = 1; month <= 12; ++month) {
        const std::vector<gdi::Point>& curve = curves[static_cast<std::size_t>(month - 1)];
        const int length = static_cast<int>(curve.size());
        const std::string name = GetMonthName(month);
        const int nameDay = kNameDay[month - 1];
        const gdi::Point usual = curve[static_cast<std::size_t>(nameDay - 1)];
        // The first candidate is the table's day on the usual side, aligned by signMode. After it
        // come candidates one and then two half-steps off, on both sides, at days spreading
        // outward from the table's day.
        std::vector<Spot> spots{{{usual.x, usual.y + (below ? shift : -shift)},
                                 s.signMode != 0 ? gdi::TA_CENTER | gdi::TA_TOP : gdi::TA_CENTER | gdi::TA_BASELINE}};
        for (int away = 1; away <= 2; ++away)
            for (int offset = 0; offset < length; ++offset)
                for (const int day : {nameDay - offset, nameDay + offset}) {
                    // The first and last day of the month are never used for a name.
                    if (day < 2 || day > length - 1 || (offset == 0 && day < nameDay))
                        continue;
                    const gdi::Point p = curve[static_cast<std::size_t>(day - 1)];
                    for (const bool under : {below, !below})
                        spots.push_back({{p.x, p.y + (under ? away : -away) * shift},
                                         gdi::TA_CENTER | (under ? gdi::TA_TOP : gdi::TA_BOTTOM)});
                }
        // When no candidate is both clear and inside the plot, the name is still written at the
        // first one but is not added to the room.
        Spot chosen = spots.front();
        for (const Spot& spot : spots) {
            dc.SetTextAlign(spot.align);
            const LabelBox box = TextBox(dc, spot.at.x, spot.at.y, name);
            // A name must stay shift / 2, about a quarter step, away from other names; the curves
            // it must only not cross.
            if (room.Clear(box, shift / 2.0) && Inside(box, plot)) {
                chosen = spot;
                room.labels.push_back(box);
                break;
            }
        }
        dc.SetTextAlign(chosen.align);
        dc.TextOut(chosen.at.x, chosen.at.y, name);
    }
}

void DrawEotDeclinationCurve(gdi::DC& dc, const gdi::Rect& page)
{
    const DcAttributesGuard restore(dc);
    const PageTools tools(dc);
    const EotSettings s = EotSettings::Load();

    const gdi::Rect plot = FrameAndAxes(dc, page);
    // Here minutes run across and declination down: 34 minute steps over the width and 48
    // one-degree rows, from +24 at the top to -24 at the bottom.
    const double dx = plot.Width() / kMinuteSpan;
    const double dy = plot.Height() / 48.0;
    const int mark = PageLengthX(dc, 2);
    // Measured leftwards from the right edge, where highMinute lies.
    const auto minuteX = [&](double minutes) { return plot.right - RoundToInt((s.highMinute - minutes) * dx); };

    dc.SelectFont(tools->times12Bold);
    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    dc.TextOut(MiddleX(plot), plot.top - TruncToInt(2 * dy), s.Heading(GetTranslatedString(653)));
    dc.SelectFont(tools->arial9);
    dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_BOTTOM);
    dc.TextOut(plot.left - TruncToInt(2 * dy), plot.top - TruncToInt(dy / 3), GetTranslatedString(667));

    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    for (int k = s.lowMinute; k <= s.highMinute; ++k) {
        const int x = minuteX(k);
        dc.SelectPen(k == 0 ? tools->blackPen : tools->gridPen);
        dc.MoveTo(x, plot.top);
        dc.LineTo(x, plot.bottom);
        dc.TextOut(x, plot.bottom + RoundToInt(dy / 3), FormatNumber(k, -1));
    }
    dc.TextOut(MiddleX(plot), plot.bottom + RoundToInt(dy), s.Explanation(true));

    dc.SelectPen(tools->gridPen);
    dc.SetTextAlign(gdi::TA_RIGHT | gdi::TA_BASELINE);
    for (int i = 0; i <= 48; ++i) {
        const int y = plot.top + RoundToInt(i * dy);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        // Row i is labelled 24 - i degrees, so row 24 is the equator.
        dc.TextOut(plot.left - RoundToInt(dy / 2), y + RoundToInt(dy / 2), FormatNumber(24 - i, -1) + "\xC2\xB0");
    }

    // The true sun's declination at the instant the equation of time is taken for (12 h UT).
    const int days = IsLeapYear(s.year) ? 366 : 365;
    const bool sideFlag = !s.Negated();
    // Every fifth day gets a diamond with a half-diagonal of 1.5 marks; every day gets a cross
    // with arms of one mark.
    const int diamond = 3 * mark / 2;
    struct DayPoint {
        gdi::Point at;
        int day = 0;
        int month = 0;
    };
    std::vector<DayPoint> points;
    for (int d = 1; d <= days; ++d) {
        int day = 0;
        int month = 0;
        DayOfYearToDate(d, day, month);
        const double minutes = s.PlottedMinutes(day, month);
        SetAstroDateTime(day, month, s.year, 12, 0, 0.0);
        double rightAscension = 0.0;
        double declination = 0.0;
        GetSunEquatorial(rightAscension, declination);
        // The declination, converted to degrees, puts the point 24 - declination rows below the
        // top. Worked: +23.4 degrees lands just below the top line and -23.4 just above the
        // bottom.
        points.push_back({{minuteX(minutes), plot.top + RoundToInt((24.0 - declination * 180.0 / std::numbers::pi) * dy)},
                          day, month});
    }

    // The loop with its marks, then the dates, which keep clear of both.
    EotLabelRoom room;
    dc.SelectPen(tools->blackPen);
    const auto stroke = [&](gdi::Point from, gdi::Point to) {
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        room.AddStroke(from, to);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const gdi::Point p = points[i].at;
        if (i > 0)
            stroke(points[i - 1].at, p);
        // Indexes 0, 5, 10 and so on are the days that get a diamond, and the same days get the
        // date labels below.
        if (i % 5 == 0) {
            stroke({p.x - diamond, p.y}, {p.x, p.y - diamond});
            stroke({p.x, p.y - diamond}, {p.x + diamond, p.y});
            stroke({p.x + diamond, p.y}, {p.x, p.y + diamond});
            stroke({p.x, p.y + diamond}, {p.x - diamond, p.y});
        }
        stroke({p.x - mark, p.y}, {p.x + mark, p.y});
        stroke({p.x, p.y - mark}, {p.x, p.y + mark});
    }
    // Closes the loop from the year's last day back to 1 January.
    stroke(points.back().at, points.front().at);

    dc.SelectFont(tools->times10);
    // Labels go down only after every stroke is in the room, so none of them is placed over a part
    // of the loop.
    for (std::size_t i = 0; i < points.size(); i += 5)
        DrawEotDateLabel(dc, sideFlag, points[i].at.x, points[i].at.y, points[i].day, points[i].month, &room);
}

bool EotLabelRoom::Clear(const LabelBox& box, double gap) const
{
    // Other labels must stay gap away; strokes must only not be crossed.
    const auto near = [&](const LabelBox& other) { return Overlap(other, box, gap); };
    const auto crossed = [&](const LabelBox& other) { return Overlap(other, box); };
    return std::none_of(labels.begin(), labels.end(), near) && std::none_of(strokes.begin(), strokes.end(), crossed);
}

void EotLabelRoom::AddStroke(gdi::Point from, gdi::Point to)
{
    const LabelBox::PointD a{static_cast<double>(from.x), static_cast<double>(from.y)};
    const LabelBox::PointD b{static_cast<double>(to.x), static_cast<double>(to.y)};
    LabelBox stroke;
    // A stroke is stored as a flat box whose four corners run along the segment, so the same
    // overlap test serves both lines and labels.
    stroke.corners = {a, b, b, a};
    strokes.push_back(stroke);
}

void DrawEotDateLabel(gdi::DC& dc, bool sideFlag, int x, int y, int day, int month, EotLabelRoom* room)
{
    LabelAlign align{};
    const bool known = DateLabelAlign(sideFlag, day, month, align);
    // At the point in the corner that stands outside the loop; where something is there, in
    // the point's other corners, then a little further off the point in each.
    const auto write = [&](const std::string& text, unsigned usual) {
        // Without a room the label is written once at the point, in the month's corner when the
        // month is known, otherwise in the context's current alignment.
        if (!room) {
            if (known)
                dc.SetTextAlign(usual);
            dc.TextOut(x, y, text);
            return;
        }
        const unsigned first = known ? usual : dc.GetTextAlign();
        // TA_CENTER and TA_BASELINE serve as masks for the horizontal and vertical alignment bits.
        // Anything not right has right as its opposite, and anything not bottom has bottom.
        const unsigned horizontal = first & gdi::TA_CENTER;
        const unsigned vertical = first & gdi::TA_BASELINE;
        const unsigned otherHorizontal = horizontal == gdi::TA_RIGHT ? gdi::TA_LEFT : gdi::TA_RIGHT;
        const unsigned otherVertical = vertical == gdi::TA_BOTTOM ? gdi::TA_TOP : gdi::TA_BOTTOM;
        const unsigned corners[4] = {horizontal | vertical, otherHorizontal | vertical, horizontal | otherVertical,
                                     otherHorizontal | otherVertical};
        const double height = dc.GetTextMetrics().height;
        // Five distances, from zero up to four thirds of the line height, each try the four
        // corners in turn. When none is clear, the text is not written at all.
        for (int away = 0; away <= 4; ++away)
            for (const unsigned corner : corners) {
                // Away from the point towards the corner the text fills.
                const int sx = (corner & gdi::TA_CENTER) == gdi::TA_RIGHT ? -1 : 1;
                const int sy = (corner & gdi::TA_BASELINE) == gdi::TA_BOTTOM ? -1 : 1;
                // Worked: with a text height of 15, the point moves 0, 5, 10, 15 and then 20 along
                // both axes.
                const int step = RoundToInt(away * height / 3.0);
                dc.SetTextAlign(corner);
                const LabelBox box = TextBox(dc, x + sx * step, y + sy * step, text);
                if (room->Clear(box, 0.0)) {
                    room->labels.push_back(box);
                    dc.TextOut(x + sx * step, y + sy * step, text);
                    return;
                }
            }
    };
    write(" " + FormatNumber(day, -1) + " ", align.day);
    // The month name goes only with days 11 to 15; at every fifth day of the year this comes round
    // about once a month.
    if (day >= 11 && day <= 15) {
        std::string name = GetMonthName(month);
        MakeUpperAccents(name);
        write(" " + name + " ", align.month);
    }
}
