/*
 * Draws an analemmatic dial of type 20, 21 or 22. Hour points lie on an ellipse of size
 * ellipseSize (millimetres) round the style anchor, and a date scale shows where the style foot
 * stands: tan(declination) times a fixed offset. HourPoint turns an hour angle into a point in
 * millimetres. Project turns a sun direction into its hour angle and scales that point to pixels
 * or tenths, while GetExtraPoint and ComputeStyleOffset give the foot for the sun's declination.
 * Type 22 lies on a wall declining by WallDeclination; the others tilt the face by styleAngle1
 * toward LeanAzimuth. DrawHourLines marks the points and fills the label slots that DrawHourLabel
 * writes; DrawSpecific draws the scale and its marks.
 */
#include "model/CCadranAnalemmatique.h"

#include "app/Accessors.h"
#include "app/Formatting.h"
#include "app/GraphicsHelpers.h"
#include "docview/CDrawingTools.h"
#include "model/DialDrawing.h"
#include "model/PlaneDialGeometry.h"
#include "model/PlaneDialNames.h"
#include "model/TrueSunAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace dialdraw;

namespace {

constexpr int kHourLabelSlots = 25;

// Screen resolution from the app context, 96 when the context reports none; MarkSize scales from
// it.
int ScreenPixelsPerInchX()
{
    const int dpi = GetAppContext().screenPixelsPerInchX;
    return dpi > 0 ? dpi : 96;
}

// A mark half-size of n screen pixels on dc.
int MarkSize(const gdi::DC& dc, int n, int divisor = 1)
{
    // Scales n by the dc's resolution over the screen's, so a mark keeps its on-screen size on a
    // printer: 4 pixels on a 600 dpi printer against a 96 dpi screen gives 4 x 600 / 96 = 25. A dc
    // reporting no resolution is treated as the screen.
    const int dpi = dc.GetDeviceCaps(gdi::LOGPIXELSX);
    return gdi::MulDiv(n, dpi > 0 ? dpi : ScreenPixelsPerInchX(), divisor * ScreenPixelsPerInchX());
}

}  // namespace

HV_IMPLEMENT_SERIAL(CCadranAnalemmatique, CCadran, 1)

CCadranAnalemmatique::CCadranAnalemmatique()
{
    planedial::SetMarkDialDefaults(*this, 20);
}

void CCadranAnalemmatique::Serialize(Archive& ar)
{
    // Parent fields come first, then the three dial fields; loading must read them in the order
    // storing writes them.
    planedial::SerializeWithParent<CCadran>(*this, ar);
    if (ar.IsStoring()) {
        ar << ellipseSize << styleAngle1 << styleAngle2;
    } else {
        double m = 0.0;
        double a1 = 0.0;
        double a2 = 0.0;
        ar >> m >> a1 >> a2;
        // A non-finite or non-positive ellipse size, or a non-finite angle, aborts the load before
        // any field changes.
        if (!std::isfinite(m) || m <= 0.0 || !std::isfinite(a1) || !std::isfinite(a2))
            throw ArchiveException(ArchiveException::Cause::BadClass, "analemmatic dial: bad ellipse or style angles");
        ellipseSize = m;
        styleAngle1 = a1;
        styleAngle2 = a2;
    }
}

void CCadranAnalemmatique::GetTypeName(std::string& text, bool longName, bool upperCase) const
{
    // Type codes 20, 21 and 22 map to short and long name string ids; any other code gets the
    // fallback text.
    static constexpr planedial::TypeNameIds kNames[] = {{20, 421, 422}, {21, 427, 428}, {22, 429, 430}};
    text = planedial::TypeNameFromTable(kNames, typeCode, longName, upperCase, "????");
}

double CCadranAnalemmatique::WallDeclination() const
{
    // In the south the wall's declination is counted from the north: seen in the northern
    // frame that is the supplementary angle.
    return latitude < 0.0 ? std::numbers::pi - planeAngle1 : planeAngle1;
}

double CCadranAnalemmatique::LeanAzimuth() const
{
    // HourPoint and ComputeStyleOffset both take the lean direction from here, styleAngle2 with
    // its sign turned.
    return -styleAngle2;
}

// Hour point for hour angle t (radians from noon) on an ellipse of size e, in the units of e: u
// across, up upward. On a horizontal face with styleAngle1 = 0, u = e sin t and up = e
// sin(latitude) cos t, so at latitude 45 and e = 100 noon sits 70.7 above the centre, and six
// hours later the point is at u = 100, up = 0.
void CCadranAnalemmatique::HourPoint(double t, double e, double& u, double& up) const
{
    const double phi = latitudeRad;
    // On a wall with declination 0, u = e sin t and up = -e cos(latitude) cos t, so noon falls
    // below the centre.
    if (typeCode == 22) {
        const double d = WallDeclination();
        u = e * (std::cos(d) * std::sin(t) - std::sin(d) * std::sin(phi) * std::cos(t));
        up = -(std::cos(t) * std::cos(phi) * e);
    } else {
        // On a tilted face, styleAngle1 and the lean shear u by a cos t term and turn the vertical
        // semi-axis into e times w.
        const double tanA1 = std::tan(styleAngle1);
        const double lean = LeanAzimuth();
        u = e * (std::sin(t) - std::sin(lean) * tanA1 * std::cos(phi) * std::cos(t));
        const double w = std::cos(phi) * tanA1 * std::cos(lean) - std::sin(phi);
        up = -(std::cos(t) * w * e);
    }
}

void CCadranAnalemmatique::Project(double azimuth, double altitude, int& x, int& y, bool toDevice,
                                   bool inTenths) const
{
    double t = 0.0;
    double declination = 0.0;
    // Only the hour angle is used here; the declination moves the foot (GetExtraPoint), not the
    // hour point.
    TrueEquatorialOfSun(azimuth, altitude, latitude, t, declination);
    double u = 0.0;
    double up = 0.0;
    HourPoint(t, ellipseSize, u, up);
    // Device units apply scale and turn up into y down; tenths or hundredths of a millimetre leave
    // scale out.
    if (toDevice) {
        x = RoundToInt(u * scale * pixelsPerMmX);
        y = RoundToInt(-up * scale * pixelsPerMmY);
    } else {
        const double f = inTenths ? 10.0 : 100.0;
        x = RoundToInt(f * u);
        y = RoundToInt(-f * up);
    }
}

bool CCadranAnalemmatique::IsLit(double azimuth, double altitude, bool aboveHorizonOnly) const
{
    // Off the wall dial, every direction more than 0.005 radian above the horizon lights the face.
    if (typeCode != 22)
        return altitude >= 0.005;
    const double d = planeAngle1;
    const double halfPi = std::numbers::pi / 2.0;
    // On the wall dial the sun must stand within a right angle (less 0.001 radian) either side of
    // planeAngle1; the altitude test then applies only when asked for.
    if (!(azimuth > d - halfPi + 0.001 && azimuth < d + halfPi - 0.001))
        return false;
    return !aboveHorizonOnly || altitude > 0.0;
}

// Device offset of the style foot per unit of tan(declination), scale included, y down. On a
// horizontal face with styleAngle1 = 0, qx = 0 and qy = -e cos(latitude): at e = 100 mm, latitude
// 45 and declination 23.44 degrees the foot stands 100 x 0.707 x 0.434 = 30.7 mm up the drawing.
void CCadranAnalemmatique::ComputeStyleOffset(double& qx, double& qy) const
{
    const double e = ellipseSize * scale;
    const double phi = latitudeRad;
    if (typeCode == 22) {
        // The foot rises by M sin(latitude) tan(declination) and slides sideways on a
        // declining wall.
        const double d = WallDeclination();
        qx = -e * std::sin(d) * std::cos(phi) * pixelsPerMmX;
        qy = -e * std::sin(phi) * pixelsPerMmY;
    } else {
        const double tanA1 = std::tan(styleAngle1);
        const double lean = LeanAzimuth();
        qx = e * std::sin(lean) * tanA1 * std::sin(phi) * pixelsPerMmX;
        qy = -e * (std::cos(phi) + std::cos(lean) * tanA1 * std::sin(phi)) * pixelsPerMmY;
    }
}

void CCadranAnalemmatique::GetExtraPoint(int& x, int& y, double azimuth, double altitude) const
{
    double qx = 0.0;
    double qy = 0.0;
    ComputeStyleOffset(qx, qy);
    double t = 0.0;
    double declination = 0.0;
    TrueEquatorialOfSun(azimuth, altitude, latitude, t, declination);
    // The foot is relative to the anchor, not offset by it, so callers add the origin.
    const double k = std::tan(declination);
    x = RoundToInt(k * qx);
    y = RoundToInt(k * qy);
}

// Always reports no auxiliary point, with both coordinates zeroed.
bool CCadranAnalemmatique::GetAuxPoint(int& x, int& y) const
{
    x = 0;
    y = 0;
    return false;
}

void CCadranAnalemmatique::DrawHourLabelByBand(gdi::DC& dc, gdi::Point position, int hour,
                                               const std::string& text, bool north)
{
    // Slots below 4 and points with x = 0 (no label) are skipped, matching the slots DrawHourLines
    // fills.
    if (hour < 4 || position.x == 0)
        return;
    // The extent of X sets the shift from the point in the southern placements; the northern ones
    // shift by 10 device units.
    const gdi::Size extent = dc.GetTextExtent("X");
    const int cx = extent.cx;
    const int cy = extent.cy;
    unsigned align = gdi::TA_LEFT | gdi::TA_TOP;
    int x = position.x;
    int y = position.y;
    // Morning bands (4 to 6, 7 to 9) align right, the noon band (10 to 14) centres and afternoon
    // bands (15 to 17, 18 on) align left. Hour 12 in the north, for instance, is centred with its
    // bottom 10 units above the point.
    if (hour <= 6) {
        if (north) {
            align = gdi::TA_RIGHT | gdi::TA_TOP;
            x -= 10;
        } else {
            align = gdi::TA_RIGHT | gdi::TA_BOTTOM;
            x -= cx;
            y += cy / 3;
        }
    } else if (hour <= 9) {
        if (north) {
            align = gdi::TA_RIGHT | gdi::TA_BOTTOM;
            y -= 10;
        } else {
            align = gdi::TA_RIGHT | gdi::TA_TOP;
            x -= cx;
        }
    } else if (hour <= 14) {
        if (north) {
            align = gdi::TA_CENTER | gdi::TA_BOTTOM;
            y -= 10;
        } else {
            align = gdi::TA_CENTER | gdi::TA_TOP;
            y += cy / 2;
        }
    } else if (hour <= 17) {
        if (north) {
            align = gdi::TA_LEFT | gdi::TA_BOTTOM;
            x += 10;
        } else {
            align = gdi::TA_LEFT | gdi::TA_TOP;
            x += cx;
        }
    } else {
        if (north) {
            align = gdi::TA_LEFT | gdi::TA_TOP;
            x += 10;
        } else {
            align = gdi::TA_LEFT | gdi::TA_BOTTOM;
            x += cx;
            y += cy / 3;
        }
    }
    // The previous alignment is put back so that later text keeps it.
    const unsigned previous = dc.SetTextAlign(align);
    dc.TextOut(x, y, text);
    dc.SetTextAlign(previous);
}

std::optional<CCadran::NumberPlace> CCadranAnalemmatique::PlaceHourLabel(const TextSize& /*size*/, int /*hour*/,
                                                                         double /*further*/) const
{
    // The dial writes every number itself through DrawHourLabel, so none is laid out here.
    return std::nullopt;
}

void CCadranAnalemmatique::DrawHourLabel(gdi::DC& dc, int hour, const std::string& text)
{
    // Slots outside hourLabelPos are ignored; a latitude above zero selects the northern
    // placement.
    if (hour < 0 || hour >= static_cast<int>(hourLabelPos.size()))
        return;
    DrawHourLabelByBand(dc, hourLabelPos[static_cast<std::size_t>(hour)], hour, text, latitude > 0.0);
}

bool CCadranAnalemmatique::DrawLongitudeArcs(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
    // This dial has no solar-longitude arcs; false tells the caller the solstice arcs were not
    // traced.
    return false;
}

bool CCadranAnalemmatique::DrawDeclinationArcs(gdi::DC& /*dc*/, int /*ax*/, int /*ay*/)
{
    // It has no declination arcs either, so the same false is reported for them.
    return false;
}

void CCadranAnalemmatique::DrawHourLines(gdi::DC& dc, int ax, int ay)
{
    ToolsScope tools(dc);
    // There are 25 slots, one per hour 0 to 24, though only 4 to 20 get points here.
    ResetHourLabels(kHourLabelSlots);
    const gdi::Point origin{ax, ay};
    const ExportFrame frame = MakeExportFrame(*this, origin);
    // Half-sizes are indexed by pen entry less 5: whole hours 4 screen pixels, half hours 3,
    // quarters 2, five minutes half a pixel. Export widths follow the same order.
    const int sizes[4] = {MarkSize(dc, 4), MarkSize(dc, 3), MarkSize(dc, 2), MarkSize(dc, 1, 2)};
    const int exportWidths[4] = {5, 3, 2, 1};

    // Eight hours either side of noon, in five-minute steps.
    for (int n = -96; n <= 96; ++n) {
        // Step n + 144 of the day's 289, since 144 x 5 minutes is 12 h 00.
        const int entry = StepPenEntry(n + 144);
        if (entry == 0)
            continue;
        // Each step is 1.25 degrees of hour angle: n = 12 gives 15 degrees, one hour.
        const double t = n * 15.0 / 12.0 * std::numbers::pi / 180.0;
        double u = 0.0;
        double up = 0.0;
        // As in Project's device form, scale is applied before the conversion to pixels.
        HourPoint(t, ellipseSize * scale, u, up);
        const gdi::Point p = Offset({RoundToInt(u * pixelsPerMmX), RoundToInt(-up * pixelsPerMmY)}, origin);
        // Points outside the drawing get no mark, no label slot and no export shape.
        if (!drawRect.Contains(p))
            continue;
        {
            PenScope pen(dc, tools.Tools().EntryPen(entry));
            DrawPolylineCross(dc, p, sizes[entry - 5]);
        }
        // Whole hours fill slot 12 + n/12: n = -96 gives slot 4, and n = 96 gives slot 20.
        if (n % 12 == 0) {
            const auto slot = static_cast<std::size_t>(12 + n / 12);
            hourLabelPos[slot] = p;
            hourLabelAngle[slot] = 0.0;
        }
        if (collectShapes) {
            // Export recomputes the point without scale, in tenths of a millimetre, with y kept
            // upward from the export frame's anchor.
            HourPoint(t, ellipseSize, u, up);
            const gdi::Point e = Offset({RoundToInt(10.0 * u), RoundToInt(10.0 * up)}, frame.anchor);
            AddPointShape(e.x, e.y, exportWidths[entry - 5]);
        }
    }
}

void CCadranAnalemmatique::DrawStyle(gdi::DC& dc, int ax, int ay)
{
    if (!castShadow)
        return;
    const gdi::Point origin{ax, ay};
    gdi::Point foot;
    // The shadow runs from the style foot for the sun's declination to the hour point Project
    // gives for its hour angle, both taken at shadowAzimuth and shadowAltitude.
    GetExtraPoint(foot.x, foot.y, shadowAzimuth, shadowAltitude);
    gdi::Point end;
    Project(shadowAzimuth, shadowAltitude, end.x, end.y, true, true);
    DrawStyleShadow(dc, Offset(foot, origin), Offset(end, origin), /*greyBrush=*/true);
}

void CCadranAnalemmatique::DrawSpecific(gdi::DC& dc, int ax, int ay)
{
    // Draws the date scale: the line of style feet between the two solstice feet, with ticks and
    // labels along it chosen by prefs.diurnalArcMode, the labels in grey.
    ToolsScope tools(dc);
    const gdi::Point origin{ax, ay};
    const ExportFrame frame = MakeExportFrame(*this, origin);
    double qx = 0.0;
    double qy = 0.0;
    ComputeStyleOffset(qx, qy);
    const double kx = scale * pixelsPerMmX;
    const double ky = scale * pixelsPerMmY;
    const int s4 = MarkSize(dc, 4);
    const int s2 = MarkSize(dc, 2);
    const int mode = prefs.diurnalArcMode;
    const bool labels = prefs.diurnalArcLabels != 0;
    constexpr double kDeg = std::numbers::pi / 180.0;

    struct Foot {
        gdi::Point device;
        gdi::Point exported;
    };
    // Device point of the foot for a declination. Its export point divides out scale and pixels
    // per millimetre to give tenths of a millimetre with y upward, and is set only when both
    // factors are positive.
    const auto footOf = [&](double declinationRad) {
        const double k = std::tan(declinationRad);
        Foot f;
        f.device = Offset({RoundToInt(k * qx), RoundToInt(k * qy)}, origin);
        if (kx > 0.0 && ky > 0.0)
            f.exported = Offset({RoundToInt(10.0 * k * qx / kx), RoundToInt(-10.0 * k * qy / ky)}, frame.anchor);
        return f;
    };
    // Horizontal tick of half-length half through the foot, exported as a point of the given
    // width.
    const auto tick = [&](const Foot& f, int half, int exportWidth) {
        const gdi::Point points[2] = {{f.device.x - half, f.device.y}, {f.device.x + half, f.device.y}};
        dc.Polyline(points, 2);
        if (collectShapes)
            AddPointShape(f.exported.x, f.exported.y, exportWidth);
    };
    const gdi::Size x = dc.GetTextExtent("X");
    const auto text = [&](gdi::Point at, unsigned align, const std::string& s) {
        AlignScope scope(dc, align);
        dc.TextOut(at.x, at.y, s);
    };

    PenScope pen(dc, tools.Tools().blackPen);
    const gdi::COLORREF oldColor = dc.SetTextColor(gdi::RGB(128, 128, 128));
    // The scale line joins the feet named winter and summer, taken from indexes 9 and 3 of
    // DeclinationOfLongitude's other form.
    const Foot winter = footOf(DeclinationOfLongitude(9, false) * kDeg);
    const Foot summer = footOf(DeclinationOfLongitude(3, false) * kDeg);
    {
        const gdi::Point line[2] = {winter.device, summer.device};
        dc.Polyline(line, 2);
        if (collectShapes)
            AddSegmentShape(winter.exported.x, winter.exported.y, summer.exported.x, summer.exported.y);
    }

    // Modes 1 to 4, 7, 8 and 12 to 14 tick both ends of the scale.
    if (mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 7 || mode == 8 || (mode >= 12 && mode <= 14)) {
        tick(winter, s4, 5);
        tick(summer, s4, 5);
        if (labels) {
            // Each sign beyond its end of the scale.
            FontScope font(dc, tools.Tools().wingdings12);
            // The signs go beyond the scale's ends whichever way up it runs; summerAbove holds
            // when the summer foot is not lower on the device.
            const bool summerAbove = summer.device.y <= winter.device.y;
            text({summer.device.x, summer.device.y + (summerAbove ? -x.cy / 3 : x.cy / 3)},
                 gdi::TA_CENTER | (summerAbove ? gdi::TA_BOTTOM : gdi::TA_TOP), "a");
            text({winter.device.x, winter.device.y + (summerAbove ? x.cy / 3 : -x.cy / 3)},
                 gdi::TA_CENTER | (summerAbove ? gdi::TA_TOP : gdi::TA_BOTTOM), "g");
        }
    }
    // Ecliptic longitudes 0, 300, 330, 30 and 60 degrees (tens 0, 30, 33, 3, 6) each get one tick
    // carrying two signs.
    if (mode == 3 || mode == 4) {
        // Signs of equal declination share a tick: rising signs on its right, falling on its left.
        struct SignPair {
            int tens;
            const char* rising;
            const char* falling;
        };
        FontScope font(dc, tools.Tools().wingdings12);
        for (const SignPair& pair : {SignPair{0, "^", "d"}, SignPair{30, "h", "f"}, SignPair{33, "i", "e"},
                                     SignPair{3, "_", "c"}, SignPair{6, "`", "b"}}) {
            const Foot f = footOf(DeclinationOfLongitude(pair.tens, true) * kDeg);
            tick(f, s2, 2);
            if (labels) {
                text({f.device.x + s2 + x.cx / 2, f.device.y}, gdi::TA_LEFT | gdi::TA_BOTTOM, pair.rising);
                text({f.device.x - s2 - x.cx / 2, f.device.y}, gdi::TA_RIGHT | gdi::TA_BOTTOM, pair.falling);
            }
        }
    }
    if (mode == 4) {
        // Mode 4 adds a small tick for each of the 36 ten-degree longitudes.
        for (int k = 0; k < kLongitudeRows; ++k)
            tick(footOf(DeclinationOfLongitude(k, true) * kDeg), s2, 2);
    }
    if (mode > 4 && mode < 9) {
        // Declination ticks run from -20 to +20 degrees, every 5 for modes 6 and 8 and every 10
        // for modes 5 and 7.
        const int step = mode == 6 || mode == 8 ? 5 : 10;
        FontScope font(dc, tools.Tools().arial9);
        for (int d = -20; d <= 20; d += step) {
            const Foot f = footOf(d * kDeg);
            tick(f, s2, 2);
            if (labels)
                text({f.device.x + s2 + x.cx / 2, f.device.y}, gdi::TA_LEFT | gdi::TA_BASELINE,
                     FormatNumber(d, -1) + "\xC2\xB0");
        }
    }
    if (mode >= 9 && mode <= 11) {
        // Modes 9, 10 and 11 give 1, 2 or 3 marks a month, on days 1, 11 and 21, at the sun's
        // declination for referenceYear.
        const int perMonth = mode - 8;
        struct Mark {
            int day;
            int month;
            double declination;
        };
        std::vector<Mark> marks;
        for (int month = 1; month <= 12; ++month)
            for (int j = 0; j < perMonth; ++j) {
                const int day = 1 + 10 * j;
                marks.push_back({day, month, SunDeclination(day, month, referenceYear)});
            }
        FontScope font(dc, tools.Tools().arial9);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Mark& mark = marks[i];
            const Foot f = footOf(mark.declination);
            tick(f, s2, 2);
            if (!labels)
                continue;
            // The previous mark wraps, so 1 January is compared with the last December mark.
            // Rising declinations are labelled right of the tick and falling ones left, which
            // keeps the two halves of the year apart.
            const Mark& previous = marks[(i + marks.size() - 1) % marks.size()];
            const std::string label = FormatNumber(mark.day, -1) + "-" + FormatRomanHour(mark.month);
            if (mark.declination >= previous.declination)
                text({f.device.x + s2 + x.cx / 2, f.device.y}, gdi::TA_LEFT | gdi::TA_BASELINE, label);
            else
                text({f.device.x - s2 - x.cx / 2, f.device.y}, gdi::TA_RIGHT | gdi::TA_BASELINE, label);
        }
    }
    // Restores the text colour that was set to grey before the scale.
    dc.SetTextColor(oldColor);
}
