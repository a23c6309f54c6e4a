// The numbers of the coordinate tables against computations that share nothing with the
// dials: a nodus' shadow ray-traced onto the face (tests/model/SurfaceShadowOracle.h), the
// textbook centre and hour points of the dials, and python3-ephem's sun for the noon marks.
#include "PageReference.h"
#include "TableTestSupport.h"

#include "app/Formatting.h"
#include "docview/CoordinateTables.h"
#include "model/Astronomy.h"
#include "model/CCadranAnalemmatique.h"
#include "model/CCadranBifilaire.h"
#include "model/CCadranHorizontal.h"
#include "model/CCadranMeridional.h"
#include "model/CCadranOriental.h"
#include "model/CCadranPlanQuelconque.h"
#include "model/CCadranPolaire.h"
#include "model/SurfaceShadowOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using shadow::kDeg;

constexpr double kStyleHeightMm = 40.0;

// The five-minute column of a time label "7 h 30 m" (no zone steps).
int ColumnOf(const std::string& label)
{
    const size_t h = label.find(" h ");
    return 12 * StringToInt(label.substr(0, h)) + StringToInt(label.substr(h + 3)) / 5;
}

double HourAngleOf(int column)
{
    return (column / 12.0 - 12.0) * 15.0 * kDeg;
}

// Where the shadow of a nodus kStyleHeightMm above a horizontal face falls, in the face's
// drawing frame: the elevated pole up, so x east and y north in the north, x west and y
// south in the south. False when the sun is below the horizon. altitude: the sun's, radians.
bool HorizontalShadow(double latitudeDeg, double hourAngle, double declination, double& x, double& y,
                      double* altitude = nullptr)
{
    const double phi = latitudeDeg * kDeg;
    const shadow::Vec sun = shadow::SunVector(phi, hourAngle, declination);
    if (altitude != nullptr)
        *altitude = std::asin(sun.z);
    if (sun.z <= 0.0)
        return false;
    const double east = -kStyleHeightMm * sun.x / sun.z;
    const double north = -kStyleHeightMm * sun.y / sun.z;
    const double side = latitudeDeg >= 0.0 ? 1.0 : -1.0;
    x = side * east;
    y = side * north;
    return true;
}

// y of the centre of a horizontal dial, where the style meets the face: h / tan|latitude|
// below the foot in the drawing frame.
double CentreY(double latitudeDeg)
{
    return -kStyleHeightMm / std::tan(std::fabs(latitudeDeg) * kDeg);
}

double AngleDeg(double x, double y)
{
    return std::atan2(y, x) / kDeg;
}

// The difference of two angles in degrees, brought into [-180, 180).
double AngleGap(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// Whether a printed angle or radius is its true value cut towards zero to a step, as the
// tables print them: from the unrounded point, not from its rounded cells. (A true value
// within a millionth of a step of the next is left to the rounding of either.)
bool IsTruncationOf(double printed, double value, double step)
{
    for (double nudge : {0.0, 1e-6, -1e-6})
        if (std::fabs(AngleGap(printed, std::trunc(value / step + nudge) * step)) < 1e-9)
            return true;
    return false;
}

TEST_F(TablePages, HourLinesOfHorizontalDialsFollowTheNodusShadow)
{
    for (double latitude : {47.25, -33.9}) {
        SCOPED_TRACE(latitude);
        CCadran& dial = Use(AtPlace(std::make_unique<CCadranHorizontal>(), latitude, -6.03, 1.0));
        dial.prefs.quarterHourLines = 1;
        gdi::RecordingDC dc;
        DrawHourLineTable(dc);
        const int rows[] = {9, 0, 27};
        int checked = 0;
        int angles = 0;
        for (const auto& cells : TableCells("thl.tmp")) {
            if (cells.size() != 8 || cells[0].find(" h ") == std::string::npos)
                continue;
            const double hourAngle = HourAngleOf(ColumnOf(cells[0]));
            double lastX = 0.0;
            double lastY = 0.0;
            bool any = false;
            for (int d = 0; d < 3; ++d) {
                double x = 0.0;
                double y = 0.0;
                const double declination = DeclinationOfLongitude(rows[d], true) * kDeg;
                const bool lit = HorizontalShadow(latitude, hourAngle, declination, x, y);
                const std::string& cx = cells[static_cast<size_t>(1 + 2 * d)];
                if (!lit) {
                    EXPECT_EQ(cx, "---") << cells[0];
                    continue;
                }
                // Long shadows of a grazing sun are left out (and the dial's lit threshold
                // starts a little above the horizon).
                if (cx == "---" || std::hypot(x, y) > 500.0)
                    continue;
                EXPECT_NEAR(StringToDouble(cx), x, 0.1) << cells[0] << " date " << d;
                EXPECT_NEAR(StringToDouble(cells[static_cast<size_t>(2 + 2 * d)]), y, 0.1) << cells[0] << " date " << d;
                lastX = x;
                lastY = y;
                any = true;
                ++checked;
            }
            if (!any)
                continue;
            // The angle of the hour line at the centre, from the last point of the row.
            const double expected = AngleDeg(lastX, lastY - CentreY(latitude));
            EXPECT_TRUE(IsTruncationOf(StringToDouble(cells[7]), expected, 0.1)) << cells[0] << " " << expected;
            ++angles;
        }
        EXPECT_GT(checked, 100);
        EXPECT_GT(angles, 40);
    }
    // Within a degree of the equator the dial marks B at the style limit, a point its hour
    // lines miss (the centre is 4.6 m away): no angle or radius is measured from that mark.
    Use(AtPlace(std::make_unique<CCadranHorizontal>(), 0.5, -6.03, 1.0));
    gdi::RecordingDC equator;
    DrawHourLineTable(equator);
    DrawDateArcTable(equator);
    for (const auto& [file, size, column] : {std::tuple{"thl.tmp", 8u, 7u}, std::tuple{"tdl.tmp", 5u, 3u}}) {
        for (const auto& cells : TableCells(file)) {
            if (cells.size() != size || cells[0].find(" h ") == std::string::npos)
                continue;
            EXPECT_EQ(cells[column], "---") << file << " " << cells[0];
        }
    }
}

TEST_F(TablePages, TimesNearTheDateLineReadOnTheClock)
{
    // Legal time runs more than twelve hours ahead of local mean time at Samoa and
    // Kiritimati. Their tables read as clocks there do: 0 h to 23 h, the sun crossing the
    // meridian (a shadow with x = 0 at the equinox) in the row nearest to the legal noon.
    struct Place {
        double latitude;
        double longitudeEastNeg;
        double zone;
    };
    for (const Place& p : {Place{-13.8, 171.8, 13.0}, Place{1.87, 157.4, 14.0}}) {
        SCOPED_TRACE(p.longitudeEastNeg);
        CCadran& dial = Use(AtPlace(std::make_unique<CCadranHorizontal>(), p.latitude, p.longitudeEastNeg, p.zone, 0));
        dial.prefs.halfHourLines = 1;
        dial.prefs.quarterHourLines = dial.prefs.fiveMinuteLines = 0;
        const double legalNoon = std::fmod(12.0 + p.zone + p.longitudeEastNeg / 15.0, 24.0);
        const int noonColumn = static_cast<int>(std::lround(legalNoon * 2.0)) * 6;
        const std::string noonLabel = std::to_string(noonColumn / 12) + " h " + std::to_string(noonColumn % 12 * 5) + " m";
        gdi::RecordingDC dc;
        DrawHourLineTable(dc);
        DrawDateArcTable(dc);
        // x of the equinox: column 3 of the hour lines, column 1 of the date arcs' second arc.
        for (const auto& [file, xColumn] : {std::pair{"thl.tmp", 3}, std::pair{"tdl.tmp", 1}}) {
            std::string nearest;
            double least = 1e9;
            bool equinox = file[1] == 'h';
            for (const auto& cells : TableCells(file)) {
                if (file[1] == 'd' && cells.size() == 1 && cells[0].rfind("long.", 0) != 0)
                    equinox = cells[0].rfind("Aries", 0) == 0;
                if (cells.size() < 5 || cells[0].find(" h ") == std::string::npos)
                    continue;
                EXPECT_LT(ColumnOf(cells[0]), 288) << cells[0];
                const std::string& x = cells[static_cast<size_t>(xColumn)];
                if (x != "---" && equinox && std::fabs(StringToDouble(x)) < least) {
                    least = std::fabs(StringToDouble(x));
                    nearest = cells[0];
                }
            }
            EXPECT_EQ(nearest, noonLabel) << file;
        }
    }
}

TEST_F(TablePages, HourPointsOfAnAnalemmaticDialLieOnItsEllipse)
{
    const double latitude = 47.25;
    CCadranAnalemmatique& dial = Use(AtPlace(std::make_unique<CCadranAnalemmatique>(), latitude, -6.03, 1.0));
    const double m = dial.ellipseSize;
    gdi::RecordingDC dc;
    DrawHourPointTable(dc);
    int checked = 0;
    for (const auto& cells : TableCells("thp.tmp")) {
        if (cells.size() != 5 || cells[0].find(" h ") == std::string::npos)
            continue;
        // The ellipse: M across, M sin(latitude) along the meridian, noon on the pole side,
        // which this dial's y counts negative.
        const double t = HourAngleOf(ColumnOf(cells[0]));
        const double x = m * std::sin(t);
        const double y = -m * std::sin(latitude * kDeg) * std::cos(t);
        EXPECT_NEAR(StringToDouble(cells[1]), x, 0.06) << cells[0];
        EXPECT_NEAR(StringToDouble(cells[2]), y, 0.06) << cells[0];
        EXPECT_TRUE(IsTruncationOf(StringToDouble(cells[3]), std::hypot(x, y), 0.01)) << cells[0];
        EXPECT_TRUE(IsTruncationOf(StringToDouble(cells[4]), AngleDeg(x, y), 0.1)) << cells[0];
        ++checked;
    }
    EXPECT_GE(checked, 30);  // the June day at 47 degrees: 4 h 30 to 19 h 30
}

TEST_F(TablePages, MovableStyleStandsOnTheDateScaleOfTheAnalemmaticDial)
{
    // The style of a horizontal analemmatic dial stands M cos(latitude) tan(declination) from
    // the centre along the meridian, on the noon side in summer: the side of the noon hour
    // point, which this dial's y counts negative.
    const double latitude = 47.25;
    CCadranAnalemmatique& dial = Use(AtPlace(std::make_unique<CCadranAnalemmatique>(), latitude, -6.03, 1.0));
    const double m = dial.ellipseSize;
    gdi::RecordingDC dc;
    DrawMobileStyleTable(dc);
    const int a = 20;
    const int firstRow = 20 + 6 * a + 3 * a / 4;
    // Both the declination and the position are shown with four significant digits.
    const auto check = [&](const gdi::Record* declination, const gdi::Record* x, const gdi::Record* y) {
        const double expected = -m * std::cos(latitude * kDeg) * std::tan(StringToDouble(declination->text) * kDeg);
        EXPECT_EQ(x->text, "0 mm") << declination->text;
        EXPECT_NEAR(StringToDouble(y->text), expected, 0.01 + 5e-4 * std::fabs(expected)) << declination->text;
    };
    for (int r = 0; r < 36; ++r) {
        const auto row = TextsAt(dc, firstRow + r * a);
        if (r < 19) {
            ASSERT_EQ(row.size(), 7u) << r;
            check(row[0], row[1], row[2]);
            check(row[4], row[5], row[6]);
        } else {
            ASSERT_EQ(row.size(), 4u) << r;
            check(row[1], row[2], row[3]);
        }
    }
}

TEST_F(TablePages, DateArcsOfAHorizontalDialFollowTheNodusShadow)
{
    const double latitude = 47.25;
    Use(AtPlace(std::make_unique<CCadranHorizontal>(), latitude, -6.03, 1.0));
    gdi::RecordingDC dc;
    DrawDateArcTable(dc);
    const auto lines = TableCells("tdl.tmp");
    const int arcs[] = {27, 0, 9, 30, 33, 3, 6};
    const size_t section = lines.size() / 7;
    ASSERT_EQ(lines.size(), 7 * section);
    int checked = 0;
    for (size_t a = 0; a < 7; ++a) {
        const double declination = DeclinationOfLongitude(arcs[a], true) * kDeg;
        for (size_t i = a * section + 3; i < (a + 1) * section; ++i) {
            const auto& cells = lines[i];
            ASSERT_EQ(cells.size(), 5u);
            double x = 0.0;
            double y = 0.0;
            if (!HorizontalShadow(latitude, HourAngleOf(ColumnOf(cells[0])), declination, x, y)) {
                EXPECT_EQ(cells[1], "---") << cells[0];
                continue;
            }
            if (cells[1] == "---" || std::hypot(x, y) > 500.0)
                continue;
            EXPECT_NEAR(StringToDouble(cells[1]), x, 0.1) << cells[0] << " arc " << a;
            EXPECT_NEAR(StringToDouble(cells[2]), y, 0.1) << cells[0] << " arc " << a;
            // Polar coordinates about the centre of the hour lines, rounded once for the cell.
            const double dy = y - CentreY(latitude);
            EXPECT_NEAR(StringToDouble(cells[3]), std::hypot(x, dy), 0.05 + 1e-9) << cells[0] << " arc " << a;
            EXPECT_TRUE(IsTruncationOf(StringToDouble(cells[4]), AngleDeg(x, dy), 0.1)) << cells[0] << " arc " << a;
            // The equinox arc is the straight equinoctial line, h tan(latitude) from the foot.
            if (arcs[a] == 0) {
                EXPECT_NEAR(StringToDouble(cells[2]), kStyleHeightMm * std::tan(latitude * kDeg), 0.1);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 150);
}

// Half a unit of the last digit a number is printed with: what rounding it once may cost.
double HalfLastDigit(const std::string& text)
{
    const size_t point = text.find('.');
    return 0.5 * std::pow(10.0, point == std::string::npos ? 0.0 : -static_cast<double>(text.size() - point - 1));
}

// The text after a prefix among the page's texts ("" when none).
std::string After(const gdi::RecordingDC& dc, const std::string& prefix)
{
    for (const gdi::Record* r : dc.RecordsOf(gdi::RecordKind::TextOut))
        if (r->text.starts_with(prefix))
            return r->text.substr(prefix.size());
    return {};
}

const std::string kDistanceOB = "Distance entre le point O et le point B : ";
const std::string kTilt = " ( Inclinaison de la ligne de 12 h par rapport à celle du midi local : ";

// The equinoctial table of a horizontal dial against the shadow of the nodus: its hour rows,
// labelled 0 h to 23 h in the table's time, from the noon point O, hour angle noonHourAngleDeg
// (the sun's at 12 h of that time), each distance exact to its last printed digit.
void CheckEquinoctialRows(const gdi::RecordingDC& dc, double latitude, double noonHourAngleDeg)
{
    double ox = 0.0;
    double oy = 0.0;
    ASSERT_TRUE(HorizontalShadow(latitude, noonHourAngleDeg * kDeg, 0.0, ox, oy));
    int checked = 0;
    for (const gdi::Record* label : dc.RecordsOf(gdi::RecordKind::TextOut)) {
        const std::string& text = label->text;
        if (text.size() < 2 || text.back() != 'h' || text.find(' ') != std::string::npos)
            continue;
        const int hour = StringToInt(text);
        EXPECT_TRUE(hour >= 0 && hour < 24) << text;
        const auto row = TextsAt(dc, label->points[0].y);
        ASSERT_EQ(row.size(), 13u) << text;
        if (hour == 12) {
            EXPECT_EQ(row[1]->text, "0");
        }
        for (int k = 0; k < 12; ++k) {
            double px = 0.0;
            double py = 0.0;
            const std::string& cell = row[static_cast<size_t>(k + 1)]->text;
            const double hourAngle = (noonHourAngleDeg + (hour - 12) * 15.0 + 1.25 * k) * kDeg;
            if (!HorizontalShadow(latitude, hourAngle, 0.0, px, py)) {
                EXPECT_EQ(cell, "--") << text << " + " << 5 * k;
                continue;
            }
            if (cell == "--" || std::hypot(px, py) > 500.0)
                continue;
            const double d = std::hypot(px - ox, py - oy) * (hour < 12 ? -1.0 : 1.0);
            EXPECT_NEAR(StringToDouble(cell), d, HalfLastDigit(cell) + 1e-9) << text << " + " << 5 * k;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    const std::string distance = After(dc, kDistanceOB);
    ASSERT_NE(distance.find(" mm"), std::string::npos) << distance;
    const std::string value = distance.substr(0, distance.find(" mm"));
    EXPECT_NEAR(StringToDouble(value), std::hypot(ox, oy - CentreY(latitude)), HalfLastDigit(value) + 1e-9);
}

TEST_F(TablePages, EquinoctialTableMeasuresTheHourPointsFromTheNoonPoint)
{
    Use(AtPlace(std::make_unique<CCadranHorizontal>(), 47.25, -6.03, 1.0));
    gdi::RecordingDC dc;
    DrawEquinoctialTable(dc);
    CheckEquinoctialRows(dc, 47.25, 0.0);
    EXPECT_EQ(After(dc, kDistanceOB).find('('), std::string::npos);  // B and O on the noon line
}

// Legal time 13 h and 14 h ahead of Greenwich, 171.8 and 157.4 degrees west: legal noon is the
// mean noon of the day before, 6.8 and 7.4 degrees of hour angle early.
TEST_F(TablePages, EquinoctialTableFindsNoonWhereLegalTimeRunsADayAhead)
{
    struct Place {
        double latitude, longitudeWest, zone, noonHourAngleDeg;
    };
    for (const Place p : {Place{-13.8, 171.8, 13.0, -6.8}, Place{1.87, 157.4, 14.0, -7.4}}) {
        SCOPED_TRACE(p.latitude);
        Use(AtPlace(std::make_unique<CCadranHorizontal>(), p.latitude, p.longitudeWest, p.zone, 0));
        gdi::RecordingDC dc;
        DrawEquinoctialTable(dc);
        CheckEquinoctialRows(dc, p.latitude, p.noonHourAngleDeg);
    }
}

// The 12 h line runs from B, where the polar axis meets the face, to O; its tilt is taken from
// the noon line, B to the noon shadow of the equinox sun, negative when O is a morning point.
// Faces the polar axis never meets have no B: no distance and no tilt.
TEST_F(TablePages, EquinoctialTableTiltsTheNoonLineOfLegalTime)
{
    struct Case {
        double latitude, longitudeWest, zone;
        int localSolarTime;
        double declination, inclination, noonHourAngle;  // degrees
    };
    for (const Case c : {Case{5.0, 75.0, -5.0, 1, 116.0 + 40.0 / 60, 66.0 + 40.0 / 60, 0.0},
                         Case{45.0, -6.0, 1.0, 0, 90.0, 60.0, -9.0}}) {
        Use(AtPlace(std::make_unique<CCadranPlanQuelconque>(c.declination * kDeg, c.inclination * kDeg), c.latitude,
                    c.longitudeWest, c.zone, c.localSolarTime));
        gdi::RecordingDC dc;
        DrawEquinoctialTable(dc);
        const double phi = c.latitude * kDeg;
        const auto at = [&](shadow::Vec dir, double& u, double& v) {
            ASSERT_TRUE(shadow::NorthernFacePoint(c.declination * kDeg, c.inclination * kDeg, kStyleHeightMm, dir, u, v));
        };
        double bx = 0, by = 0, ox = 0, oy = 0, nx = 0, ny = 0;
        at(shadow::NorthPole(phi), bx, by);
        at(shadow::SunVector(phi, c.noonHourAngle * kDeg, 0.0), ox, oy);
        at(shadow::SunVector(phi, 0.0, 0.0), nx, ny);
        const double cross = (nx - bx) * (oy - by) - (ny - by) * (ox - bx);
        const double dot = (nx - bx) * (ox - bx) + (ny - by) * (oy - by);
        const double tilt = std::atan2(std::fabs(cross), std::fabs(dot)) / kDeg * (c.noonHourAngle < 0.0 ? -1 : 1);

        const std::string line = After(dc, kDistanceOB);
        const std::string distance = line.substr(0, line.find(" mm"));
        EXPECT_NEAR(StringToDouble(distance), std::hypot(ox - bx, oy - by), HalfLastDigit(distance) + 1e-9) << line;
        const size_t at12 = line.find(kTilt);
        ASSERT_EQ(at12 != std::string::npos, std::fabs(tilt) > 1e-9) << line;
        if (at12 != std::string::npos) {
            const std::string value = line.substr(at12 + kTilt.size(), line.find("°)") - at12 - kTilt.size());
            EXPECT_NEAR(StringToDouble(value), tilt, HalfLastDigit(value) + 1e-9) << line;  // -15.53
        }
    }

    // East and polar faces at 45 degrees north: the polar axis never meets them, there is no B;
    // nor on a bifilar dial, whose foot A is no centre.
    // On the polar face the 6 h and 18 h equinox suns run along it: nothing beyond reach is
    // printed as a number, nor a length that would read 1e+04 (9999.99... mm, 3 h from noon
    // in local solar time with a 10 m style).
    std::unique_ptr<CCadran> faces[] = {std::make_unique<CCadranOriental>(), std::make_unique<CCadranPolaire>(),
                                        std::make_unique<CCadranPolaire>(), std::make_unique<CCadranBifilaire>()};
    faces[0]->SetTypeAndPlane(3, -90.0, 90.0);
    faces[1]->SetTypeAndPlane(11, 0.0, 45.0);
    faces[2]->SetTypeAndPlane(11, 0.0, 45.0);
    faces[3]->SetTypeAndPlane(40, 0.0, 0.0);
    for (std::unique_ptr<CCadran>& face : faces) {
        const bool tenMetres = &face == &faces[2];
        CCadran& dial = Use(AtPlace(std::move(face), 45.0, -6.0, 1.0, tenMetres ? 1 : 0));
        if (tenMetres)
            dial.styleHeight = 10000;
        gdi::RecordingDC dc;
        DrawEquinoctialTable(dc);
        EXPECT_EQ(After(dc, kDistanceOB), "---" + kTilt + "---)");
        for (const std::string& text : dc.Texts())
            EXPECT_EQ(text.find("e+"), std::string::npos) << text;
    }
}

// Where the shadow of a nodus kStyleHeightMm out from a vertical wall facing the equator falls,
// x to the right and y up as seen facing the wall; false when the sun is behind the wall.
// facing: the cosine of the sun's angle to the wall's normal.
bool EquatorWallShadow(double latitudeDeg, double hourAngle, double declination, double& x, double& y,
                       double& facing)
{
    const double phi = latitudeDeg * kDeg;
    const shadow::Vec normal = latitudeDeg >= 0.0 ? -1.0 * shadow::kNorth : shadow::kNorth;
    const shadow::Vec sun = shadow::SunVector(phi, hourAngle, declination);
    facing = shadow::Dot(sun, normal);
    shadow::Vec hit;
    if (facing <= 0.0 || !shadow::RayPlane(kStyleHeightMm * normal, -sun, {}, normal, hit))
        return false;
    x = shadow::Dot(hit, shadow::Cross(-normal, shadow::kUp));
    y = hit.z;
    return true;
}

TEST_F(TablePages, NoonMarksFollowTheEphemerisSun)
{
    // Noon through the year at 47 and 69 degrees north, 6.03 degrees east: in local mean
    // time, and in the legal time of zone +1 (local mean time 0.598 hour behind it); and on a
    // wall at Sydney in the legal time of zone +10, ten hours ahead of UT, and at Samoa, 13 h
    // ahead (noon of the day before in UT): each cell is the sun of its own instant. In
    // midwinter the sun stays below the horizon at the second place, and in midsummer behind
    // the wall at Samoa. The wall dials draw their curve of 12 h through the same points.
    struct Case {
        double latitude;
        double longitudeEastNeg;
        double zone;
        int localSolarTime;
        bool wall;
    };
    for (const Case& c : {Case{47.25, -6.03, 1.0, 1, false}, Case{69.65, -6.03, 1.0, 1, false},
                          Case{47.25, -6.03, 1.0, 0, false}, Case{-33.87, -151.21, 10.0, 0, true},
                          Case{-13.8, 171.8, 13.0, 0, true}}) {
        const double latitude = c.latitude;
        SCOPED_TRACE(latitude);
        SCOPED_TRACE(c.localSolarTime);
        if (c.wall)
            Use(AtPlace(std::make_unique<CCadranMeridional>(), latitude, c.longitudeEastNeg, c.zone, c.localSolarTime));
        else
            Use(AtPlace(std::make_unique<CCadranHorizontal>(), latitude, c.longitudeEastNeg, c.zone, c.localSolarTime));
        gdi::RecordingDC dc;
        DrawNoonMarkTable(dc);
        const auto lines = TableCells("tdm.tmp");
        ASSERT_EQ(lines.size(), 72u);
        // The curve of 12 h in the table's time, in UT, and local mean time.
        const double hoursUT = 12.0 - (c.localSolarTime ? c.longitudeEastNeg / -15.0 : c.zone);
        const double meanTime = hoursUT - c.longitudeEastNeg / 15.0;
        int unlit = 0;
        std::vector<std::array<double, 3>> points;  // x, y and the tolerance of each lit cell
        for (const auto& cells : lines) {
            ASSERT_EQ(cells.size(), 4u);
            const int day = StringToInt(cells[0]);
            const int month = StringToInt(cells[1]);
            const pageref::SunDay sun = pageref::SunAt(2024, month, day, hoursUT);
            const double hourAngle = ((meanTime - 12.0) * 15.0 - sun.eotSeconds / 240.0) * kDeg;
            double x = 0.0;
            double y = 0.0;
            double facing = 0.0;
            const bool lit = c.wall ? EquatorWallShadow(latitude, hourAngle, sun.declinationDeg * kDeg, x, y, facing)
                                    : HorizontalShadow(latitude, hourAngle, sun.declinationDeg * kDeg, x, y, &facing);
            if (!c.wall)
                facing = std::sin(facing);
            if (std::fabs(facing) < std::sin(1.0 * kDeg))
                continue;  // too near the horizon, or the wall's plane, to tell
            if (!lit) {
                EXPECT_EQ(cells[2], "---") << day << "/" << month;
                ++unlit;
                continue;
            }
            // Four significant digits, the projection in tenths of a millimetre, and the sun
            // within 0.017 degree (a shadow grows by h / facing^2 per radian).
            const double sunError = kStyleHeightMm / (facing * facing) * 3e-4;
            EXPECT_NEAR(StringToDouble(cells[2]), x, 0.06 + 5e-4 * std::fabs(x) + sunError) << day << "/" << month;
            EXPECT_NEAR(StringToDouble(cells[3]), y, 0.06 + 5e-4 * std::fabs(y) + sunError) << day << "/" << month;
            points.push_back({x, y, 0.05 + sunError});
        }
        EXPECT_EQ(unlit > 0, latitude > 60.0 || c.zone > 12.0);
        if (!c.wall)
            continue;
        // The dial's curve, 1 m square at 20 pixels a millimetre: a vertex at each lit cell's point.
        CCadran& dial = *Doc().GetDial();
        dial.prefs.noonMark = 1;
        dial.prefs.noonMarkWithHourLine = 0;
        dial.prefs.hourNumbers = 0;
        dial.prefs.styleMarking = 0;
        dial.prefs.diurnalArcs = 0;
        dial.pixelsPerMmX = dial.pixelsPerMmY = 20.0;
        dial.SetStyleAnchorPercent(50, 50);
        dial.SetDialRect(0, 0, 20000, 20000);
        dial.marginX = dial.marginY = 0;
        gdi::RecordingDC drawing;
        dial.Draw(drawing);
        std::vector<gdi::Point> curve;
        for (const gdi::Record* line : drawing.RecordsOf(gdi::RecordKind::Polyline))
            if (line->points.size() > 2)
                curve.insert(curve.end(), line->points.begin(), line->points.end());
        ASSERT_FALSE(curve.empty());
        for (const auto& [x, y, tolerance] : points) {
            if (std::fabs(x) > 450.0 || std::fabs(y) > 450.0)
                continue;  // beyond the dial's edge
            double nearest = 1e9;
            for (const gdi::Point& p : curve)
                nearest = std::min(nearest, std::hypot((p.x - 10000) / 20.0 - x, (10000 - p.y) / 20.0 - y));
            EXPECT_LT(nearest, tolerance) << x << ", " << y;
        }
    }
}

}  // namespace
