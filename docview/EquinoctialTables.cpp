// The tables for tracing on site: the hour points along the equinoctial line (display mode
// 14) and the points of a mean-time curve (display mode 18).
#include "app/TextHelpers.h"
#include "app/Accessors.h"
#include "app/Formatting.h"
#include "app/Translation.h"
#include "docview/CHoravelDoc.h"
#include "docview/CoordinateTables.h"
#include "docview/EquinoctialGeometry.h"
#include "docview/TablePage.h"
#include "model/Astronomy.h"
#include "model/CCadran.h"
#include "model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace tablepage;

namespace {

constexpr double kPi = std::numbers::pi;

// The equinoctial line is the path of the sun at declination 0, the line the dial draws:
// the 21 March row of the by-date tables sits a few tenths of a degree off it.
bool LitOnEquinoctial(const CCadran& dial, int column)
{
    return dial.IsLit(dial.azimuthByLongitude[kEquinoxRow][column], dial.altitudeByLongitude[kEquinoxRow][column],
                      dial.prefs.sunAboveHorizon != 0);
}

// Whole zone steps brought within half a day of the place's mean time: legal time 13 h or
// 14 h ahead of Greenwich, 171.8 or 157.4 degrees west, is the mean time of the day before
// plus half an hour or so, not 24 h and more.
int WithinHalfADay(int zoneSteps)
{
    return ((zoneSteps + 12) % 24 + 24) % 24 - 12;
}

}  // namespace

void DrawEquinoctialTable(gdi::DC& dc, const gdi::Rect&)
{
    CHoravelDoc* doc = GetDocument();
    const CCadran* dial = doc != nullptr ? doc->GetDial() : nullptr;
    if (dial == nullptr)
        return;

    // Hours with a lit step on the equinoctial line.
    const TimeStep step = GetTimeStep(dial->prefs);
    int first = kLastColumn;
    int last = 0;
    for (int i = 0; i < 24; ++i) {
        for (int s = 0; s < step.perHour; ++s) {
            if (LitOnEquinoctial(*dial, 12 * i + s * step.stride)) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
    }

    const PageGeometry geometry(dc, *doc);
    const int a = geometry.ScaleY(20);
    RequestPages(1);

    const int g = WithinHalfADay(LabelZoneSteps(*dial));
    const EquinoctialGeometry face(*dial);
    // The noon point O of the equinoctial line; a zone step that takes noon off the day
    // leaves it unknown, as an unlit noon does.
    const int noon = 144 - 12 * g;
    std::optional<FacePointMm> o;
    if (noon >= 0 && noon <= kLastColumn && LitOnEquinoctial(*dial, noon)) {
        o = face.Shadow(dial->azimuthByLongitude[kEquinoxRow][noon], dial->altitudeByLongitude[kEquinoxRow][noon]);
        if (!EquinoctialGeometry::WithinReach(*o))
            o.reset();
    }
    const std::optional<FacePointMm> centre = face.Centre();

    TableCanvas tools(dc, geometry);
    const auto [L, T, R, B] = tools.OpenPage(0);
    tools.Box(L, T, R, T + 5 * a);
    tools.HLine(L, R, T + 4 * a);
    tools.TitleFont();
    tools.Text((L + R) / 2, T + a, GetTranslatedString(655));

    tools.SmallFont();
    tools.Text((L + R) / 2, T + 2 * a, GetTranslatedString(687) + FormatNumber(EquinoctialAngleDeg(*dial), -1) + "°");

    std::string distance = GetTranslatedString(688);
    if (!o) {
        distance += "---";
    } else if (!centre) {
        // East, west and polar faces: the polar axis never meets them, there is no B.
        distance += "--- ( " + GetTranslatedString(690) + "---)";
    } else {
        const double ob = std::hypot(o->x - centre->x, o->y - centre->y);
        distance += EquinoctialGeometry::WithinReach(ob) ? FormatNumber(ob, -1) + " mm" : std::string("---");
        // The 12 h line runs from B through O: its angle to the noon line through B, negative
        // when O lies on the morning side (legal noon before the sun's).
        double tilt = face.AngleToNoonLine(*centre, *o);
        if (dial->azimuthByLongitude[kEquinoxRow][noon] < 0.0)
            tilt = -tilt;
        // Below a millionth of a degree O is on the noon line, in solar time by construction.
        if (std::fabs(tilt) >= 1e-6)
            distance += " ( " + GetTranslatedString(690) + FormatNumber(tilt, -1) + "°)";
    }
    tools.Text((L + R) / 2, T + 3 * a - a / 3, distance);
    tools.Text((L + R) / 2, T + 4 * a - 2 * a / 3, GetTranslatedString(689) + " " + GetTranslatedString(552));

    tools.TitleFont();
    // Thirteen columns must fit between L and R: rounding the unit up would push the twelve
    // lines right by up to 13 pixels and squeeze the last column against the page edge.
    const int S = (R - L) / 13;
    const int titleY = T + 4 * a + 3 * a / 4;
    tools.Text(L + S / 2, titleY, GetTranslatedString(657));
    for (int k = 0; k < 12; ++k) {
        tools.Text(L + (k + 1) * S + S / 2, titleY, FormatNumber(5 * k, -1));
        tools.VLine(L + (k + 1) * S, T + 4 * a, B);
    }

    for (int r = 0; first + r <= last; ++r) {
        const int y = T + (6 + r) * a;
        tools.TitleFont();
        tools.Text(L + S / 2, y, FormatNumber(((g + first + r) % 24 + 24) % 24, -1) + "h");
        tools.SmallFont();
        for (int k = 0; k < 12; ++k) {
            const int column = 12 * (first + r) + k;
            std::string cell = "--";
            if (o && LitOnEquinoctial(*dial, column)) {
                const FacePointMm p = face.Shadow(dial->azimuthByLongitude[kEquinoxRow][column],
                                                  dial->altitudeByLongitude[kEquinoxRow][column]);
                const double d = std::hypot(p.x - o->x, p.y - o->y);
                cell = EquinoctialGeometry::WithinReach(p) && EquinoctialGeometry::WithinReach(d)
                           ? FormatNumber(column < noon ? -d : d, -1)
                           : std::string("---");
            }
            tools.Text(L + (k + 1) * S + S / 2, y, cell);
        }
    }
}

void DrawNoonMarkTable(gdi::DC& dc, const gdi::Rect&)
{
    CHoravelDoc* doc = GetDocument();
    const CCadran* dial = doc != nullptr ? doc->GetDial() : nullptr;
    if (dial == nullptr)
        return;

    TableFile file(paths::kNoonMarkTableFile);
    const PageGeometry geometry(dc, *doc);
    const int a = geometry.ScaleY(25);
    RequestPages(1);

    TableCanvas tools(dc, geometry);
    const auto [L, T, R, B] = tools.OpenPage(0);
    tools.HLine(L, R, T);
    tools.HLine(L, R, T + 3 * a);
    tools.HLine(L, R, T + 4 * a);

    tools.TitleFont();
    tools.Text((L + R) / 2, T + a, GetTranslatedString(699));
    const double curveHour = dial->noonCurveHour;
    const double wholeHours = std::trunc(curveHour);
    const int minutes = RoundToInt((curveHour - wholeHours) * 60.0);
    tools.Text((L + R) / 2, T + 2 * a,
               FillFormat(GetTranslatedString(61935), {FormatNumber(wholeHours, -1), FormatNumber(minutes, -1)}));
    // The keys' hint, when the curve can be moved, and the origin and axes of x and y.
    const bool hint = dial->prefs.noonMarkType == 1;
    if (hint) {
        tools.SmallFont();
        tools.Text((L + R) / 2, T + 2 * a + a / 2, GetTranslatedString(739));
    }

    // Day numbers and month names take the font selected last.
    const int u = (R - L) / 8;
    constexpr int kDays[] = {1, 6, 11, 16, 21, 26};
    for (int k = 0; k < 6; ++k) {
        tools.VLine(L + (2 + k) * u, T + 3 * a, B);
        tools.Text(L + (2 + k) * u + (R - L) / 16, T + 4 * a - a / 3, FormatNumber(kDays[k], -1));
    }
    dc.SetTextAlign(gdi::TA_RIGHT | gdi::TA_BASELINE);
    for (int month = 1; month <= 12; ++month)
        tools.Text(L + 2 * u - u / 5, T + 5 * a + 2 * a * (month - 1), GetMonthName(month));
    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_BASELINE);
    tools.SmallFont();
    tools.Text((L + R) / 2, hint ? T + 3 * a - a / 8 : T + 2 * a + a / 2, GetTranslatedString(663) + " - " + AxesText(*dial));

    // The curve's hour is read as the other labels of the dial are, zone steps included: the
    // sun tables' hours are that many hours behind.
    const int zoneSteps = LabelZoneSteps(*dial);
    const double correction = dial->localSolarTime == 0 ? GetLongitudeCorrection() : 0.0;
    // Each cell is the sun seen on its own date at the curve's hour, in the time the table states:
    // legal time runs the zone ahead of UT, local mean time the longitude offset behind legal
    // time (the day before or after in UT near the date line).
    const double hoursUT = curveHour - GetTimeZone() + (dial->localSolarTime == 0 ? 0.0 : GetLongitudeOffset());
    const int year = GetAstroYear();
    for (int month = 1; month <= 12; ++month) {
        for (int k = 0; k < 6; ++k) {
            const int day = kDays[k];
            double declination = 0.0;
            double eot = 0.0;
            SunAtInstant(day, month, year, hoursUT, declination, eot);
            const double hourAngle = ((curveHour - zoneSteps - 12.0) - (eot / 3600.0 + correction)) * kPi / 12.0;
            double azimuth = 0.0;
            double altitude = 0.0;
            EquatorialToHorizontal(hourAngle, declination, azimuth, altitude);
            int x = 0;
            int y = 0;
            dial->Project(azimuth, altitude, x, y, false, true);

            std::string xText = "---";
            std::string yText = "---";
            if (dial->IsLit(azimuth, altitude, dial->prefs.sunAboveHorizon != 0) && !IsFar(x, y) &&
                WithinFourDigits(x / 10.0) && WithinFourDigits(y / 10.0)) {
                xText = FormatNumber(x / 10.0, -1);
                yText = FormatNumber(y / 10.0, -1);
            }
            const int cellX = L + 2 * u + (R - L) / 16 + k * u;
            const int cellY = T + 5 * a + 2 * a * (month - 1);
            tools.Text(cellX, cellY, "x = " + xText + " mm");
            tools.Text(cellX, cellY + 4 * a / 5, "y = " + yText + " mm");
            file.Row(FormatNumber(day, -1) + TabFields({FormatNumber(month, -1), xText, yText}));
        }
    }
    file.Commit();
}
