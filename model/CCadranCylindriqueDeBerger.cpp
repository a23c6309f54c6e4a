/*
 * Draws the shepherd's dial on its developed sheet. Project gives only the shadow length below the
 * style. ColumnPoint keeps that height but takes the horizontal place from ColumnOffset for the
 * date row, and every curve and date column is drawn through it. DrawHourLines first records where
 * the whole-hour numbers stand and lets them be laid out, and it traces the curves only outside
 * that layout pass. Date columns run from the style down to the noon shadow.
 */
#include "model/CCadranCylindriqueDeBerger.h"

#include "app/Formatting.h"
#include "app/GraphicsHelpers.h"
#include "docview/CDrawingTools.h"
#include "model/DialDrawing.h"
#include "model/PlaneDialGeometry.h"
#include "model/TrueSunAngles.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace dialdraw;

HV_IMPLEMENT_SERIAL(CCadranCylindriqueDeBerger, CCadranCylindrique, 1)

namespace {
constexpr double kMaxSheetAltitude = 85.0 * kPi / 180.0;
constexpr int kHourLabelSlots = 25;
// Column of 12 h in the tables: twelve steps per hour, so step 144 is noon.
constexpr int kNoonColumn = 144;

// The sign letters of the zodiac font from the longitude 300 degrees (Aquarius) on.
constexpr const char* kSignsFrom300[12] = {"h", "i", "^", "_", "`", "a", "b", "c", "d", "e", "f", "g"};
}

CCadranCylindriqueDeBerger::CCadranCylindriqueDeBerger()
{
    planeAngle1 = 0.0;
    planeAngle2 = 90.0;
    styleMarkingAllowed = 1;
    prefs.sunAboveHorizon = 1;
    localSolarTime = 1;
    radius = 50.0;
    typeCode = 33;
    SetStyleAnchorPercent(50, 10);
    styleHeight = 50;
    prefs.diurnalArcs = 0;
}

void CCadranCylindriqueDeBerger::Serialize(Archive& ar)
{
    planedial::SerializeWithParent<CCadranCylindrique>(*this, ar);
}

void CCadranCylindriqueDeBerger::Project(double azimuth, double altitude, int& x, int& y, bool toDevice,
                                         bool inTenths) const
{
    double t = 0.0;
    double declination = 0.0;
    HorizontalToEquatorial(azimuth, altitude, t, declination);
    const double u = declination * radius;
    // The shadow of the horizontal style has length style height x tan(altitude). With style
    // height 50 and the sun at 45 degrees, it ends 50 mm below the style.
    const double w = std::tan(altitude) * styleHeight;  // down from the style
    // w runs down the sheet.
    planedial::FacePointToDial(*this, u, -w, x, y, toDevice, inTenths);
}

bool CCadranCylindriqueDeBerger::IsLit(double /*azimuth*/, double altitude, bool aboveHorizonOnly) const
{
    return !aboveHorizonOnly || altitude > 0.0;
}

void CCadranCylindriqueDeBerger::ComputeSheetSize()
{
    width = SaturatingAdd(RoundToInt(kPi * radius), 20);
    // This is the noon altitude at the June solstice. At latitude 45 with an obliquity near 23.44
    // degrees it is 68.44 degrees, whose tangent is about 2.53, so style height 50 gives about 126
    // + 40 mm. Past 90 degrees the tangent would turn negative, and the 85 degree cap prevents
    // that.
    const double highestNoon = GetObliquity() + kPi / 2.0 - std::fabs(latitudeRad);
    const double altitude = std::min(highestNoon, kMaxSheetAltitude);
    height = std::max(40, SaturatingAdd(RoundToInt(std::tan(altitude) * styleHeight), 40));
}

double CCadranCylindriqueDeBerger::ColumnOffset(double row) const
{
    // Row 34 (21 June) stands at 0, and each row moves pi/72 of a radius. For example, row 70 (21
    // December) with radius 50 gives 36 x 50 x pi/72 = 78.5 mm to the right, before scale and
    // pixels per mm.
    return (row - 34.0) * radius * scale * pixelsPerMmX * kPi / 72.0;
}

void CCadranCylindriqueDeBerger::DrawSpecific(gdi::DC& dc, int ax, int ay)
{
    DrawFootMark(*this, dc, {ax, ay});
}

void CCadranCylindriqueDeBerger::DrawHourLines(gdi::DC& dc, int ax, int ay)
{
    ToolsScope tools(dc);
    ResetHourLabels(kHourLabelSlots);
    const gdi::Point origin{ax, ay};
    const bool aboveHorizon = prefs.sunAboveHorizon != 0;
    const int first = std::clamp(firstHour, 0, 24) * 12;
    const int last = std::clamp(lastHour, 0, 24) * 12;
    // In legal time noon moves with the zone: GetZoneSteps() of 1 gives noonStep 132, the last
    // step numbered as a morning hour.
    const int noonStep = 144 - 12 * (localSolarTime ? 0 : GetZoneSteps());
    const auto lit = [&](int row, int s) {
        return IsLit(azimuthByDate[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)],
                     altitudeByDate[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)], aboveHorizon);
    };
    const auto point = [&](int row, int s) {
        return ColumnPoint(row, azimuthByDate[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)],
                           altitudeByDate[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)], origin,
                           ExportFrame{})
            .device;
    };
    // The numbered end of each whole-hour curve, and the way into the curve from it.
    for (int s = (first + 11) / 12 * 12; s <= last; s += 12) {
        const bool morning = s <= noonStep;
        const int step = morning ? 1 : -1;
        int row = morning ? 0 : kDateRows - 1;
        while (row >= 0 && row < kDateRows && !lit(row, s))
            row += step;
        if (row < 0 || row >= kDateRows || row + step < 0 || row + step >= kDateRows || !lit(row + step, s))
            continue;
        const gdi::Point end = point(row, s);
        const gdi::Point next = point(row + step, s);
        if (end == next || !drawRect.Contains(end))
            continue;
        // The label angle whose stance goes from the end into the curve.
        const std::size_t slot = static_cast<std::size_t>(s / 12);
        hourLabelPos[slot] = end;
        // Device y runs down, hence the minus on dy. Subtracting a quarter turn sets the number
        // across the curve, as the base class does at the inner end.
        hourLabelAngle[slot] = std::atan2(-static_cast<double>(next.y - end.y), static_cast<double>(next.x - end.x)) -
                               kPi / 2.0;
    }
    if (prefs.hourNumbers)
        LayOutNumbersOnce(dc);
    // In the layout pass only the label places matter; the curves are traced on the later pass.
    if (layingOut)
        return;
    for (int s = first; s <= last; ++s) {
        const int entry = StepPenEntry(s);
        if (entry == 0)
            continue;
        PenScope pen(dc, tools.Tools().EntryPen(entry));
        CurveTracer tracer(*this, dc, origin);
        for (int j = 0; j < kDateRows; ++j) {
            const double az = azimuthByDate[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
            const double alt = altitudeByDate[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
            if (!IsLit(az, alt, aboveHorizon)) {
                tracer.Break();
                continue;
            }
            tracer.AddPoint(ColumnPoint(j, az, alt, origin, tracer.Frame()));
        }
    }
}

void CCadranCylindriqueDeBerger::DrawFixedTexts(gdi::DC& dc, int ax, int ay)
{
    CCadranCylindrique::DrawFixedTexts(dc, ax, ay);
    if (!prefs.hourLines || !prefs.diurnalArcs)
        return;
    const int mode = prefs.diurnalArcMode;
    if (mode >= 0 && mode <= 4)
        DrawLongitudeArcs(dc, ax, ay);
    else if (mode >= 9 && mode <= 14)
        DrawCalendarArcs(dc, ax, ay);
}

Projected CCadranCylindriqueDeBerger::ColumnPoint(double row, double azimuth, double altitude, gdi::Point origin,
                                                  const ExportFrame& frame) const
{
    Projected p;
    int x = 0;
    int y = 0;
    // The device x from Project (declination x radius) is dropped, and only its y is kept.
    Project(azimuth, altitude, x, y, true, true);
    p.device = Offset({RoundToInt(ColumnOffset(row)), y}, origin);
    if (collectShapes) {
        Project(azimuth, altitude, x, y, false, true);
        // Export points are in tenths of a millimetre, hence the factor 10: row 70 with radius 50
        // gives 10 x 36 x 50 x pi/72 = 785.
        p.exported = Offset({RoundToInt(10.0 * (row - 34.0) * radius * kPi / 72.0), y}, frame.anchor);
    }
    return p;
}

void CCadranCylindriqueDeBerger::DrawColumn(gdi::DC& dc, gdi::Point origin, const ExportFrame& frame,
                                            double row, double noonAltitude)
{
    // Altitude 0 gives tan 0 = 0, so the top of every column is the style itself.
    Projected top = ColumnPoint(row, 0.0, 0.0, origin, frame);
    Projected bottom = ColumnPoint(row, 0.0, noonAltitude, origin, frame);
    DrawStraight(*this, dc, frame, top, bottom, false);
}

bool CCadranCylindriqueDeBerger::DrawLongitudeArcs(gdi::DC& dc, int ax, int ay)
{
    ToolsScope tools(dc);
    const gdi::Point origin{ax, ay};
    const ExportFrame frame = MakeExportFrame(*this, origin);
    const int mode = prefs.diurnalArcMode;
    // From the longitude 300 degrees to 270 degrees, 21 June (90 degrees) in the middle.
    for (int i = -6; i <= 27; ++i) {
        // Indices of 10 degrees: i = -6 to -1 wraps to 30..35 (300 to 350 degrees), then i = 0 to
        // 27 covers 0 to 270 degrees.
        const int k = i < 0 ? i + 36 : i;
        if (!LongitudeRowDrawn(k, mode))
            continue;
        // Two rows per 10 degrees, with index 9 (90 degrees) on row 34: i = -6 lands on row 4 and
        // i = 27 on row 70.
        const double row = 34.0 + 2.0 * (i - 9);
        PenScope pen(dc, tools.Tools().EntryPen(LongitudePenEntry(k)));
        DrawColumn(dc, origin, frame, row, altitudeByLongitude[static_cast<std::size_t>(k)][kNoonColumn]);
        // A sign goes on every third column, index 0 for 300 degrees up to 11. Bottom alignment at
        // ay sets it just above the style level.
        if (prefs.diurnalArcLabels && (i + 6) % 3 == 0) {
            FontScope font(dc, tools.Tools().wingdings12);
            AlignScope align(dc, gdi::TA_CENTER | gdi::TA_BOTTOM);
            dc.TextOut(ax + RoundToInt(ColumnOffset(row)), ay, kSignsFrom300[(i + 6) / 3]);
        }
    }
    // Returning false tells Draw that the solstice columns were not traced, so it still draws them
    // through DrawDateArc when horizontal lines are on.
    return false;
}

bool CCadranCylindriqueDeBerger::DrawCalendarArcs(gdi::DC& dc, int ax, int ay)
{
    const int mode = prefs.diurnalArcMode;
    if (mode < 9 || mode > 14)
        return false;
    ToolsScope tools(dc);
    const gdi::Point origin{ax, ay};
    const ExportFrame frame = MakeExportFrame(*this, origin);
    const int perMonth = mode == 10 || mode == 13 ? 2 : (mode == 11 || mode == 14 ? 3 : 1);
    const bool aboveHorizon = prefs.sunAboveHorizon != 0;
    const int lineGap = ScaleHeightToDevice(dc, 10);
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < perMonth; ++j) {
            // Rows are five days apart, six to a month. Offsets 0 and 3 give the 1st and the 16th;
            // offsets 0, 2 and 4 give the 1st, the 11th and the 21st. These match the label's day,
            // j x (30 / perMonth) + 1.
            const int s = perMonth == 2 ? 3 * j : 2 * j;
            const int row = 6 * i + s;
            const double az = azimuthByDate[static_cast<std::size_t>(row)][kNoonColumn];
            const double alt = altitudeByDate[static_cast<std::size_t>(row)][kNoonColumn];
            if (!IsLit(az, alt, aboveHorizon))
                continue;
            int entry = 31;
            if (j > 0)
                entry = perMonth == 2 ? 33 : (j == 1 ? 32 : 34);
            {
                PenScope pen(dc, tools.Tools().EntryPen(entry));
                DrawColumn(dc, origin, frame, row, alt);
            }
            if (prefs.diurnalArcLabels) {
                FontScope font(dc, tools.Tools().arial9);
                AlignScope align(dc, gdi::TA_CENTER | gdi::TA_BOTTOM);
                const std::string text = FormatNumber(j * (30 / perMonth) + 1, -1) + "-" + FormatRomanHour(i + 1);
                // Each further column of a month puts its label one scaled line higher, so labels
                // of neighbouring columns stack instead of sharing one line.
                dc.TextOut(ax + RoundToInt(ColumnOffset(row)), ay - j * lineGap, text);
            }
        }
    }
    return false;
}

void CCadranCylindriqueDeBerger::DrawDateArc(gdi::DC& dc, int day, int month, int ax, int ay)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    double rightAscension = 0.0;
    double declinationRad = 0.0;
    ApparentSunPosition(day, month, rightAscension, declinationRad);
    double az = 0.0;
    double alt = 0.0;
    EquatorialToHorizontal(0.0, declinationRad, az, alt);
    if (!IsLit(az, alt, prefs.sunAboveHorizon != 0))
        return;
    int entry = 19;
    if (day == 21 && month == 6)
        entry = 15;
    else if (day == 21 && month == 12)
        entry = 9;
    ToolsScope tools(dc);
    const gdi::Point origin{ax, ay};
    PenScope pen(dc, tools.Tools().EntryPen(entry));
    // The row is (month - 1) x 6 + (day - 1) / 5, possibly fractional. 21 June gives 30 + 4 = 34,
    // the middle column, and 21 December gives 66 + 4 = 70.
    DrawColumn(dc, origin, MakeExportFrame(*this, origin), (month - 1) * 6 + (day - 1) / 5.0, alt);
}

bool CCadranCylindriqueDeBerger::DrawDeclinationArcs(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
    return false;
}

void CCadranCylindriqueDeBerger::DrawItalicBabylonianHours(gdi::DC& /*dc*/, bool /*babylonian*/, int /*ax*/,
                                                           int /*ay*/)
{
}

void CCadranCylindriqueDeBerger::DrawAzimuthLines(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
}

void CCadranCylindriqueDeBerger::DrawAltitudeLines(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
}

void CCadranCylindriqueDeBerger::DrawStyle(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
}
