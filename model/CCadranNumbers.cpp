// The hour numbers of the dial: laid out before any line is drawn, each at the end of its
// line and clear of the others and of the marks, then written.
#include "model/CCadran.h"

#include "app/Accessors.h"
#include "app/Formatting.h"
#include "app/GraphicsHelpers.h"
#include "docview/CDrawingTools.h"
#include "model/Astronomy.h"
#include "model/DialDrawing.h"
#include "model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace dialdraw;

namespace {

constexpr int kHourSlots = 25;

// The height at which a number's text is measured once: large enough that the font's
// rounding to whole pixels does not show, so that the layout is the same on every device,
// only scaled.
constexpr int kMeasuringHeight = 1000;

// Sizes of the whole set of numbers, tried in turn until every number finds room.
constexpr double kSetSizes[] = {1.0, 0.85, 0.72, 0.6};
// The places a number tries, in halves of its height from its usual place: further out
// beyond the end of its line, then back over the line (which goes round it).
constexpr int kPlaces[] = {0, 1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6};

// The blank between the end of a line and its number, and between two numbers.
double NumberGap(double height)
{
    return std::max(1.0, height / 4.0);
}

// How much wider than a number the lines leave it: half the blank, so that the line whose
// end it stands beyond stays whole.
double NumberMargin(double height)
{
    return NumberGap(height) / 2.0;
}

}  // namespace

std::string CCadran::LabelText(int slot) const
{
    if (prefs.horizontalLines && prefs.azimuthStep > 0) {
        const int step = prefs.azimuthStep;
        return FormatNumber(step * (slot - 180 / step), -1) + "\xC2\xB0";
    }
    // Hours 1 to 24, midnight 24 (the zone may carry an hour past midnight either way);
    // less 12 past noon on a 12-hour dial, where midnight reads 12.
    int h = (slot + (localSolarTime ? 0 : GetZoneSteps())) % 24;
    if (h <= 0)
        h += 24;
    if (!prefs.hours24 && h > 12)
        h -= 12;
    return prefs.romanNumerals ? FormatRomanHour(h) : FormatNumber(h, -1);
}

double CCadran::NumberHeight(const gdi::DC& dc) const
{
    const int dpi = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    return 12.0 * (dpi > 0 ? static_cast<double>(dpi) / ScreenPixelsPerInchY() : 1.0) * scale;
}

std::optional<gdi::LogFont> CCadran::LabelFont(const gdi::DC& dc, double lineAngle) const
{
    const int height = RoundToInt(HeightOnDevice(dc, 12) * scale);
    if (height < 1)
        return std::nullopt;
    gdi::LogFont font;
    FillLogFont(height, font, kFontTimes, false, NumbersUpright() ? 0 : StanceAtLineEnd(lineAngle).escapementDeg);
    return font;
}

bool CCadran::HourLinesGetNumbers() const
{
    // The azimuth lines take the slots over, whatever their step.
    return prefs.hourNumbers && prefs.hourLines && !prefs.horizontalLines;
}

std::optional<CCadran::NumberPlace> CCadran::PlaceHourLabel(const TextSize& size, int hour, double further) const
{
    return PlaceAtLineEnd(size, hour, further);
}

std::optional<CCadran::NumberPlace> CCadran::PlaceAtLineEnd(const TextSize& size, int hour, double further) const
{
    const size_t slot = static_cast<size_t>(hour);
    if (hour < 0 || slot >= hourLabelPos.size() || slot >= hourLabelAngle.size() || hourLabelPos[slot].x == 0)
        return std::nullopt;
    const gdi::Point end = hourLabelPos[slot];
    const LineEndStance stance = StanceAtLineEnd(hourLabelAngle[slot]);
    const LabelBox::PointD into = stance.intoLine;
    NumberPlace place;
    place.align = stance.align;
    place.escapement = 10 * stance.escapementDeg;
    // Beyond the end, a blank away from it, and further when a date arc crosses the line
    // there aslant, so that the arc passes by the number's corners.
    double away = NumberGap(size.height) + further;
    const double arc = slot < hourLabelArcAngle.size() ? hourLabelArcAngle[slot]
                                                          : std::numeric_limits<double>::quiet_NaN();
    if (NumbersUpright()) {
        // Upright, the number's centre stands off the end by its half-extent that way.
        place.align = gdi::TA_CENTER | gdi::TA_TOP;
        place.escapement = 0;
        away += (size.width - size.leadingBlank - size.trailingBlank) / 2.0 * std::fabs(into.x) +
                size.height / 2.0 * std::fabs(into.y);
    } else if (!std::isnan(arc)) {
        const LabelBox atEnd = TextBoxOf(size, end.x, end.y, place.align, place.escapement);
        // Out to the corners of the room the lines leave round the number.
        double halfWidth = 0.0;
        for (const LabelBox::PointD& c : atEnd.corners)
            halfWidth = std::max(halfWidth, std::fabs((c.x - end.x) * -into.y + (c.y - end.y) * into.x));
        halfWidth += NumberMargin(size.height);
        // The arc's direction on the device, along the line and across it.
        const double tx = std::cos(arc);
        const double ty = -std::sin(arc);
        const double along = std::fabs(tx * into.x + ty * into.y);
        const double across = std::fabs(tx * -into.y + ty * into.x);
        // An arc nearly along the line would send the number away from it: it goes no
        // further than two text heights.
        const double most = 2.0 * size.height;
        away += halfWidth * along < most * across ? halfWidth * along / across : most;
    }
    const double upright = NumbersUpright() ? size.height / 2.0 : 0.0;
    const auto at = [&](double distance) {
        return gdi::Point{end.x - RoundToInt(into.x * distance), end.y - RoundToInt(into.y * distance + upright)};
    };
    // A number cut by the edge of the dial moves back along its line into the dial, a
    // little way off the edge. Whole pixels: a little further when rounding leaves a corner
    // out.
    gdi::Rect room = drawRect;
    const int offEdge = static_cast<int>(std::ceil(size.height / 6.0));
    room.Deflate(offEdge, offEdge);
    place.at = at(away);
    place.box = TextBoxOf(size, place.at.x, place.at.y, place.align, place.escapement);
    double back = 0.0;
    for (int tries = 0; tries < 5; ++tries) {
        const std::optional<double> rest = DistanceInto(place.box, into.x, into.y, room);
        if (rest && *rest == 0.0)
            return place;
        if (!rest)
            break;
        back += std::ceil(*rest);
        place.at = at(away - back);
        place.box = TextBoxOf(size, place.at.x, place.at.y, place.align, place.escapement);
    }
    // Where the line runs along the edge, the number moves straight in, across its line.
    place.at = at(away);
    place.box = TextBoxOf(size, place.at.x, place.at.y, place.align, place.escapement);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const LabelBox::PointD& c : place.box.corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    if (right - left > room.Width() || bottom - top > room.Height()) {
        place.inside = false;
        return place;
    }
    const int dx = static_cast<int>(std::ceil(std::max(0.0, room.left - left)) - std::ceil(std::max(0.0, right - room.right)));
    const int dy = static_cast<int>(std::ceil(std::max(0.0, room.top - top)) - std::ceil(std::max(0.0, bottom - room.bottom)));
    place.at = {place.at.x + dx, place.at.y + dy};
    place.box = TextBoxOf(size, place.at.x, place.at.y, place.align, place.escapement);
    return place;
}

template <class Each>
void CCadran::ForEachNumber(gdi::DC& dc, Each each)
{
    int count = 0;
    if (prefs.hourLines)
        count = kHourSlots;
    if (prefs.horizontalLines && prefs.azimuthStep > 0)
        count = 360 / prefs.azimuthStep;
    count = std::min(count, static_cast<int>(std::min(hourLabelPos.size(), hourLabelAngle.size())));
    const gdi::LogFont oldFont = dc.GetCurrentFont();
    const unsigned oldAlign = dc.GetTextAlign();
    for (int i = 0; i < count; ++i) {
        const size_t slot = static_cast<size_t>(i);
        if (hourLabelPos[slot].x == 0)
            continue;
        const std::optional<gdi::LogFont> font = LabelFont(dc, hourLabelAngle[slot]);
        if (!font)
            break;
        dc.SelectFont(*font);
        dc.SetTextAlign(StanceAtLineEnd(hourLabelAngle[slot]).align);
        each(i, LabelText(i));
    }
    dc.SetTextAlign(oldAlign);
    dc.SelectFont(oldFont);
}

CCadran::NumberLayout CCadran::LayOutNumbers(gdi::DC& dc)
{
    NumberLayout layout;
    layout.settled.assign(hourLabelPos.size(), false);
    struct Wanted {
        int slot = 0;
        std::string text;
        TextSize unit;  // at a height of one unit
    };
    std::vector<Wanted> wanted;
    const double height = NumberHeight(dc);
    ForEachNumber(dc, [&](int slot, const std::string& text) {
        const gdi::Point end = hourLabelPos[static_cast<size_t>(slot)];
        // One number for one line end: midnight's two slots end the same line.
        for (const Wanted& w : wanted) {
            const gdi::Point other = hourLabelPos[static_cast<size_t>(w.slot)];
            if (w.text == text && Distance(end, other) <= height / 2.0) {
                layout.settled[static_cast<size_t>(slot)] = true;
                return;
            }
        }
        gdi::LogFont font = dc.GetCurrentFont();
        FillLogFont(kMeasuringHeight, font, kFontTimes, false, 0.0);
        const gdi::LogFont old = dc.SelectFont(font);
        const TextSize unit = Scaled(MeasureText(dc, text), 1.0 / kMeasuringHeight);
        dc.SelectFont(old);
        if (PlaceHourLabel(Scaled(unit, height), slot, 0.0))
            wanted.push_back({slot, text, unit});
    });
    if (wanted.empty())
        return layout;
    for (const Wanted& w : wanted)
        layout.settled[static_cast<size_t>(w.slot)] = true;

    // Each number at the first place clear of those before it and of the fixed texts; the
    // whole set smaller when that leaves fewer numbers without a clear place. An hour number
    // that finds none stands at its usual place all the same: every hour line carries its
    // number. The labels of the azimuth lines, which close up round the meridian at a fine
    // step, are left out there.
    const bool hours = !prefs.horizontalLines;
    struct Choice {
        size_t wanted = 0;
        NumberPlace place;
    };
    const auto layOutAt = [&](double size, std::vector<Choice>& chosen) {
        chosen.clear();
        int crowded = 0;
        std::vector<LabelBox> taken;
        const double gap = NumberGap(size);
        for (size_t w = 0; w < wanted.size(); ++w) {
            const TextSize text = Scaled(wanted[w].unit, size);
            std::optional<NumberPlace> fallback;
            std::optional<NumberPlace> clear;
            for (const int k : kPlaces) {
                std::optional<NumberPlace> place = PlaceHourLabel(text, wanted[w].slot, k * size / 2.0);
                if (!place)
                    continue;
                if (!fallback || (!fallback->inside && place->inside))
                    fallback = place;
                const auto near = [&](const LabelBox& other) { return Overlap(other, place->box, gap); };
                if (place->inside && std::none_of(taken.begin(), taken.end(), near) &&
                    std::none_of(fixedBoxes.begin(), fixedBoxes.end(), near)) {
                    clear = place;
                    break;
                }
            }
            crowded += !clear;
            if (!clear && (!hours || !fallback))
                continue;
            const NumberPlace& place = clear ? *clear : *fallback;
            taken.push_back(place.box);
            chosen.push_back({w, place});
        }
        return crowded;
    };
    std::vector<Choice> chosen;
    double factor = 1.0;
    int leastCrowded = std::numeric_limits<int>::max();
    for (const double f : kSetSizes) {
        std::vector<Choice> tried;
        const int crowded = layOutAt(height * f, tried);
        if (crowded < leastCrowded) {
            leastCrowded = crowded;
            factor = f;
            chosen = std::move(tried);
        }
        if (crowded == 0)
            break;
    }

    layout.size = factor;
    for (const Choice& c : chosen) {
        PlacedNumber n;
        n.slot = wanted[c.wanted].slot;
        n.text = wanted[c.wanted].text;
        n.at = c.place.at;
        n.align = c.place.align;
        n.escapement = c.place.escapement;
        layout.numbers.push_back(std::move(n));
    }
    return layout;
}

void CCadran::SettleNumbers(gdi::DC& dc, gdi::Point anchor, gdi::Point layoutAnchor, double layoutScaleX,
                            double layoutScaleY)
{
    numberBoxes.clear();
    if (!numberLayout)
        return;
    const int fontHeight = std::max(1, RoundToInt(HeightOnDevice(dc, 12) * scale * numberLayout->size));
    const bool keepLinesWhole = dc.IsMetafile();  // an export keeps its lines whole
    const gdi::LogFont oldFont = dc.GetCurrentFont();
    const unsigned oldAlign = dc.GetTextAlign();
    for (PlacedNumber& n : numberLayout->numbers) {
        n.at = {anchor.x + RoundToInt((n.at.x - layoutAnchor.x) / layoutScaleX),
                anchor.y + RoundToInt((n.at.y - layoutAnchor.y) / layoutScaleY)};
        FillLogFont(fontHeight, n.font, kFontTimes, false, n.escapement / 10.0);
        if (keepLinesWhole)
            continue;
        dc.SelectFont(n.font);
        dc.SetTextAlign(n.align);
        numberBoxes.push_back(Widened(TextBox(dc, n.at.x, n.at.y, n.text), NumberMargin(fontHeight)));
    }
    dc.SetTextAlign(oldAlign);
    dc.SelectFont(oldFont);
}

void CCadran::LayOutNumbersOnce(gdi::DC& dc)
{
    if (numberLayout)
        return;
    numberLayout = LayOutNumbers(dc);
    if (!layingOut)
        SettleNumbers(dc, {}, {}, 1.0, 1.0);
}

namespace {

// The resolution the numbers are laid out at, whatever the device.
constexpr int kLayoutDpi = 600;

// While it lives, the dial is drawn as at the layout's resolution, with tools made for that
// resolution, and records no shapes; then it is put back as it was.
class AtLayoutResolution {
public:
    AtLayoutResolution(CCadran& dial, double kx, double ky)
        : dial_(dial), pixelsPerMmX_(dial.pixelsPerMmX), pixelsPerMmY_(dial.pixelsPerMmY),
          collectShapes_(dial.collectShapes), tools_(GetAppContext().drawingTools)
    {
        dial.pixelsPerMmX *= kx;
        dial.pixelsPerMmY *= ky;
        dial.collectShapes = 0;
        GetAppContext().drawingTools = nullptr;
    }
    ~AtLayoutResolution()
    {
        dial_.pixelsPerMmX = pixelsPerMmX_;
        dial_.pixelsPerMmY = pixelsPerMmY_;
        dial_.collectShapes = collectShapes_;
        GetAppContext().drawingTools = tools_;
    }
    AtLayoutResolution(const AtLayoutResolution&) = delete;
    AtLayoutResolution& operator=(const AtLayoutResolution&) = delete;

private:
    CCadran& dial_;
    double pixelsPerMmX_;
    double pixelsPerMmY_;
    int collectShapes_;
    CDrawingTools* tools_;
};

// A context that draws nothing, at the layout's resolution, sizing what is drawn as a
// printer does (to its resolution).
class LayoutProbe final : public ProbeDC {
public:
    using ProbeDC::ProbeDC;
    int GetDeviceCaps(int index) const override
    {
        return index == gdi::LOGPIXELSX || index == gdi::LOGPIXELSY ? kLayoutDpi : ProbeDC::GetDeviceCaps(index);
    }
    bool IsPrinting() const override { return true; }
};

}  // namespace

void CCadran::LayOutNumbersFirst(gdi::DC& dc, int ax, int ay)
{
    const int dpiX = dc.GetDeviceCaps(gdi::LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    const double kx = dpiX > 0 ? static_cast<double>(kLayoutDpi) / dpiX : 1.0;
    const double ky = dpiY > 0 ? static_cast<double>(kLayoutDpi) / dpiY : 1.0;
    const gdi::Rect deviceRect = drawRect;
    gdi::Point layoutAnchor;
    {
        const AtLayoutResolution resolution(*this, kx, ky);
        drawRect = {RoundToInt(deviceRect.left * kx), RoundToInt(deviceRect.top * ky),
                    RoundToInt(deviceRect.right * kx), RoundToInt(deviceRect.bottom * ky)};
        GetStyleAnchorPoint(drawRect.left, drawRect.top, drawRect.right, drawRect.bottom, layoutAnchor.x,
                            layoutAnchor.y);
        // The strokes of a mark are no longer than a few millimetres; longer ones are
        // lines, which go round the numbers.
        LayoutProbe probe(dc, 2.5 * std::max(pixelsPerMmX, pixelsPerMmY) * scale);
        layingOut = true;
        DrawFixedTexts(probe, layoutAnchor.x, layoutAnchor.y);
        fixedBoxes = std::move(probe.kept);
        probe.keeping = false;
        if (prefs.hourLines)
            DrawHourLines(probe, layoutAnchor.x, layoutAnchor.y);
        if (prefs.horizontalLines)
            DrawAzimuthLines(probe, layoutAnchor.x, layoutAnchor.y);
        layingOut = false;
    }
    drawRect = deviceRect;
    if (!numberLayout)
        numberLayout = NumberLayout{};
    SettleNumbers(dc, {ax, ay}, layoutAnchor, kx, ky);
}

void CCadran::DrawFixedTexts(gdi::DC& dc, int ax, int ay)
{
    if (prefs.axesXY)
        DrawAxes(dc, ax, ay);
    if (prefs.styleMarking)
        DrawSpecific(dc, ax, ay);
    if (prefs.indications)
        DrawIndications(dc);
}

void CCadran::DrawHourLabel(gdi::DC& /*dc*/, int /*hour*/, const std::string& /*text*/)
{
}

void CCadran::DrawHourNumbers(gdi::DC& dc)
{
    LayOutNumbersOnce(dc);
    const gdi::COLORREF oldColor = dc.SetTextColor(gdi::RGB(0, 0, 0));
    const gdi::LogFont oldFont = dc.GetCurrentFont();
    const unsigned oldAlign = dc.GetTextAlign();
    const auto write = [&](const gdi::LogFont& font, unsigned align, gdi::Point at, const std::string& text) {
        dc.SelectFont(font);
        dc.SetTextAlign(align);
        dc.TextOut(at.x, at.y, text);
    };
    // A line that the layout's resolution saw and this device's rounding lost carries no
    // number here.
    const auto drawn = [&](int slot) {
        return static_cast<size_t>(slot) < hourLabelPos.size() && hourLabelPos[static_cast<size_t>(slot)].x != 0;
    };
    for (const PlacedNumber& n : numberLayout->numbers)
        if (drawn(n.slot))
            write(n.font, n.align, n.at, n.text);
    // A line that only this device's rounding shows gets its number where it stands alone.
    const std::vector<bool>& settled = numberLayout->settled;
    ForEachNumber(dc, [&](int i, const std::string& text) {
        if (static_cast<size_t>(i) < settled.size() && settled[static_cast<size_t>(i)])
            return;
        const std::optional<NumberPlace> place =
            PlaceHourLabel(Scaled(MeasureText(dc, text), numberLayout->size), i, 0.0);
        if (!place) {
            DrawHourLabel(dc, i, text);
            return;
        }
        gdi::LogFont font;
        FillLogFont(std::max(1, RoundToInt(HeightOnDevice(dc, 12) * scale * numberLayout->size)), font, kFontTimes,
                    false, place->escapement / 10.0);
        write(font, place->align, place->at, text);
    });
    dc.SetTextAlign(oldAlign);
    dc.SelectFont(oldFont);
    dc.SetTextColor(oldColor);
}
