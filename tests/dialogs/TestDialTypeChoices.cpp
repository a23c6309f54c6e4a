// The dials the wizard's family pages build from their choices: class, type code, plane
// angles in radians, anchors and hours; the presets and the corrections of typed angles.
#include "dialogs/DialTypeChoices.h"
#include "model/Astronomy.h"
#include "model/CCadran.h"
#include "model/CCadranAnalemmatique.h"
#include "model/CCadranBifilaire.h"
#include "model/CCadranCylindrique.h"
#include "model/CCadranCylindriqueDeBerger.h"
#include "model/CCadranEquatorial.h"
#include "model/CCadranHorizontal.h"
#include "model/CCadranMeridional.h"
#include "model/CCadranOccidental.h"
#include "model/CCadranOriental.h"
#include "model/CCadranPlanQuelconque.h"
#include "model/CCadranPolaire.h"
#include "model/CCadranVerticalQcq.h"
#include "model/CCadranVerticalQcqSept.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Converts degrees to radians, so expected angles can be written in degrees and compared with the
// radians the builders store.
constexpr double kRad = std::numbers::pi / 180.0;
// Latitude used by most cases, 47°15'. The equatorial angles below follow from it: 47.25 - 90 =
// -42.75 for the upper face, and 47.25 + 90 = 137.25 for the lower.
constexpr double kBesancon = 47.25;

// Sets only the plane, declination and side; other fields keep the PlaneDialChoice defaults, so
// tests needing an inclination or noon mark set them afterwards.
PlaneDialChoice Plane(int plane, int degrees = 0, int minutes = 0, int side = kSideEast)
{
    PlaneDialChoice c;
    c.plane = plane;
    c.declinationDegrees = degrees;
    c.declinationMinutes = minutes;
    c.side = side;
    return c;
}

// True only for a non-null dial whose dynamic type is exactly Dial; a subclass would not match, so
// each check pins the exact class the builder chose.
template <typename Dial>
bool Is(const CCadran* dial)
{
    // The null test short-circuits, so typeid never sees a dereferenced null pointer.
    return dial && typeid(*dial) == typeid(Dial);
}

}  // namespace

TEST(DialTypeAngles, SignedDegreesAndMinutesKeepTheSignOfTheDegrees)
{
    // The minutes take the sign of the degrees: -20°30' is -20.5. With zero degrees the minutes
    // count positive, 0.5.
    EXPECT_DOUBLE_EQ(SignedDegMinToDegrees(-20, 30), -20.5);
    EXPECT_DOUBLE_EQ(SignedDegMinToDegrees(20, 30), 20.5);
    EXPECT_DOUBLE_EQ(SignedDegMinToDegrees(0, 30), 0.5);

    int d = 0, m = 0;
    // -42.75 splits into -42 and 45: the degrees carry the sign, and the minutes are the size of
    // the fraction, 0.75 x 60.
    SplitSignedDegrees(-42.75, d, m);
    EXPECT_EQ(d, -42);
    EXPECT_EQ(m, 45);  // never negative minutes
    // 47.9999 leaves 59.994 minutes, which round to 60 and must carry into the degrees, giving 48
    // and 0.
    SplitSignedDegrees(47.9999, d, m);
    EXPECT_EQ(d, 48);
    EXPECT_EQ(m, 0);   // no 60 minutes
    // Round trip: -33.9166666 splits into -33 and 55, and joining them gives back -33 - 55/60.
    SplitSignedDegrees(-33.9166666, d, m);
    EXPECT_DOUBLE_EQ(SignedDegMinToDegrees(d, m), -33.0 - 55.0 / 60.0);
}

// Each row sets a plane, and for walls a wall kind, and checks what ApplyPlanePreset leaves at
// latitude 47.25. Horizontal zeroes the angles, walls get an inclination of 90, and polar gets the
// latitude as 47°15'. Upper equatorial gets latitude minus 90, lower gets latitude plus 90, and
// the inclined declining plane keeps the typed values.
TEST(PlaneDialChoices, PresetsFollowThePlaneAndTheLatitude)
{
    // One row per case: the input plane and wall kind, then the declination, minutes, side and
    // inclination expected after the preset.
    struct Case {
        int plane, vertical, degrees, minutes, side, inclDegrees, inclMinutes;
    };
    // Starting from a choice that holds other values everywhere.
    const Case cases[] = {
        {kPlaneHorizontal, 0, 0, 0, kSideWest, 0, 0},
        {kPlaneVertical, kVerticalSouth, 0, 0, kSideWest, 90, 0},
        {kPlaneVertical, kVerticalWest, 90, 0, kSideWest, 90, 0},
        {kPlaneVertical, kVerticalEast, 90, 0, kSideEast, 90, 0},
        {kPlaneVertical, kVerticalDeclining, 45, 0, kSideWest, 90, 0},
        {kPlanePolar, 0, 0, 0, kSideWest, 47, 15},
        {kPlaneEquatorialUpper, 0, 0, 0, kSideWest, -42, 45},
        {kPlaneEquatorialLower, 0, 0, 0, kSideWest, 137, 15},
        {kPlaneInclinedDeclining, 0, 12, 34, kSideWest, -20, 30},
    };
    for (const Case& k : cases) {
        // Every case starts from 12°34' west and an inclination of -20°30'. A field the preset
        // leaves alone therefore still shows one of those values, as the side does on horizontal
        // planes.
        PlaneDialChoice c = Plane(k.plane, 12, 34, kSideWest);
        c.vertical = k.vertical;
        c.inclinationDegrees = -20;
        c.inclinationMinutes = 30;
        ApplyPlanePreset(c, kBesancon);
        // Labels any failure below with the case's plane and wall kind, since one test runs all
        // the rows.
        SCOPED_TRACE(testing::Message() << "plane " << k.plane << " vertical " << k.vertical);
        EXPECT_EQ(c.declinationDegrees, k.degrees);
        EXPECT_EQ(c.declinationMinutes, k.minutes);
        EXPECT_EQ(c.side, k.side);
        EXPECT_EQ(c.inclinationDegrees, k.inclDegrees);
        EXPECT_EQ(c.inclinationMinutes, k.inclMinutes);
    }

    // The southern hemisphere uses the latitude's size.
    PlaneDialChoice south = Plane(kPlaneEquatorialUpper);
    // The size of -33.9 minus 90 is -56.1, stored as -56 degrees and 6 minutes.
    ApplyPlanePreset(south, -33.9);
    EXPECT_EQ(south.inclinationDegrees, -56);
    EXPECT_EQ(south.inclinationMinutes, 6);
}

TEST(PlaneDialChoices, TypedDeclinationsAreBroughtIntoRange)
{
    // -30 east becomes 30 on the other side, west. A second call on the now positive angle leaves
    // the side alone, so normalising twice changes nothing.
    PlaneDialChoice c = Plane(kPlaneVertical, -30, 0, kSideEast);
    NormaliseDeclination(c);
    EXPECT_EQ(c.declinationDegrees, 30);
    EXPECT_EQ(c.side, kSideWest);
    NormaliseDeclination(c);  // a positive angle keeps its side
    EXPECT_EQ(c.side, kSideWest);

    // Minutes are clamped into 0..59 rather than carried into the degrees: 75 becomes 59 and -5
    // becomes 0.
    c = Plane(kPlaneVertical, 10, 75);
    NormaliseDeclination(c);
    EXPECT_EQ(c.declinationMinutes, 59);
    c = Plane(kPlaneVertical, 10, -5);
    NormaliseDeclination(c);
    EXPECT_EQ(c.declinationMinutes, 0);

    // No more than half a turn, minutes included.
    for (auto [degrees, minutes] : {std::pair{200, 10}, std::pair{180, 30}}) {
        // Both 200°10' and 180°30' cap at exactly 180°00'; once the degrees reach the limit the
        // minutes are cleared.
        c = Plane(kPlaneVertical, degrees, minutes);
        NormaliseDeclination(c);
        EXPECT_EQ(c.declinationDegrees, 180);
        EXPECT_EQ(c.declinationMinutes, 0);
    }

    // Inclination minutes get the same clamp, and a negative degree count keeps its sign: -20°80'
    // becomes -20°59'.
    c.inclinationDegrees = -20;
    c.inclinationMinutes = 80;
    NormaliseInclination(c);
    EXPECT_EQ(c.inclinationDegrees, -20);
    EXPECT_EQ(c.inclinationMinutes, 59);
}

TEST(PlaneDialChoices, VerticalWallsPickTheirClassByDeclination)
{
    // Declination 0 builds CCadranMeridional, and exactly 90 west or east builds the occidental or
    // oriental class. 89°59' and 30°15' build CCadranVerticalQcq, and 95 builds
    // CCadranVerticalQcqSept.
    auto dial = BuildPlaneDial(Plane(kPlaneVertical, 0, 0), kBesancon);
    EXPECT_TRUE(Is<CCadranMeridional>(dial.get()));
    EXPECT_EQ(dial->typeCode, 2);

    dial = BuildPlaneDial(Plane(kPlaneVertical, 90, 0, kSideWest), kBesancon);
    EXPECT_TRUE(Is<CCadranOccidental>(dial.get()));
    EXPECT_EQ(dial->typeCode, 4);

    dial = BuildPlaneDial(Plane(kPlaneVertical, 90, 0, kSideEast), kBesancon);
    EXPECT_TRUE(Is<CCadranOriental>(dial.get()));
    EXPECT_EQ(dial->typeCode, 3);

    // One minute short of 90 already leaves the west class. planeAngle1 holds the signed
    // declination, 89.9833 degrees, and planeAngle2 holds the wall's inclination of 90.
    dial = BuildPlaneDial(Plane(kPlaneVertical, 89, 59, kSideWest), kBesancon);
    EXPECT_TRUE(Is<CCadranVerticalQcq>(dial.get()));
    EXPECT_EQ(dial->typeCode, 5);
    EXPECT_NEAR(dial->planeAngle1, (89.0 + 59.0 / 60.0) * kRad, 1e-12);
    EXPECT_NEAR(dial->planeAngle2, 90.0 * kRad, 1e-12);

    // East declinations are stored negative: 30°15' east is -30.25 degrees.
    dial = BuildPlaneDial(Plane(kPlaneVertical, 30, 15, kSideEast), kBesancon);
    EXPECT_TRUE(Is<CCadranVerticalQcq>(dial.get()));
    EXPECT_NEAR(dial->planeAngle1, -30.25 * kRad, 1e-12);

    // Past 90 the declination still goes into planeAngle1, negative for east: -95.
    dial = BuildPlaneDial(Plane(kPlaneVertical, 95, 0, kSideEast), kBesancon);
    EXPECT_TRUE(Is<CCadranVerticalQcqSept>(dial.get()));
    EXPECT_EQ(dial->typeCode, 7);
    EXPECT_NEAR(dial->planeAngle1, -95.0 * kRad, 1e-12);
}

TEST(PlaneDialChoices, OtherPlanesTakeTheLatitudeOrTheTypedAngles)
{
    // A horizontal plane ignores the typed 45 declination, and both angles are exactly zero.
    auto dial = BuildPlaneDial(Plane(kPlaneHorizontal, 45, 0), kBesancon);
    EXPECT_TRUE(Is<CCadranHorizontal>(dial.get()));
    EXPECT_EQ(dial->typeCode, 1);
    EXPECT_EQ(dial->planeAngle1, 0.0);
    EXPECT_EQ(dial->planeAngle2, 0.0);

    // A polar plane's second angle is the latitude itself.
    dial = BuildPlaneDial(Plane(kPlanePolar), kBesancon);
    EXPECT_TRUE(Is<CCadranPolaire>(dial.get()));
    EXPECT_EQ(dial->typeCode, 11);
    EXPECT_NEAR(dial->planeAngle2, kBesancon * kRad, 1e-12);

    // Upper face: upperFace 1, inclination -42.75 from the latitude, and anchor percentages 50 and
    // 75.
    dial = BuildPlaneDial(Plane(kPlaneEquatorialUpper), kBesancon);
    ASSERT_TRUE(Is<CCadranEquatorial>(dial.get()));
    EXPECT_EQ(dial->typeCode, 8);
    EXPECT_EQ(static_cast<CCadranEquatorial&>(*dial).upperFace, 1);
    EXPECT_NEAR(dial->planeAngle2, -42.75 * kRad, 1e-12);
    EXPECT_EQ(dial->anchorPercentX, 50);
    EXPECT_EQ(dial->anchorPercentY, 75);

    // At latitude -47.25 the lower face still gets 137.25, the latitude's size plus 90, and its
    // anchor Y moves to 25.
    dial = BuildPlaneDial(Plane(kPlaneEquatorialLower), -kBesancon);
    ASSERT_TRUE(Is<CCadranEquatorial>(dial.get()));
    EXPECT_EQ(dial->typeCode, 9);
    EXPECT_EQ(static_cast<CCadranEquatorial&>(*dial).upperFace, 0);
    EXPECT_NEAR(dial->planeAngle2, 137.25 * kRad, 1e-12);
    EXPECT_EQ(dial->anchorPercentY, 25);

    // A negative inclination of -20 degrees 30 minutes is -20.5, not -19.5.
    PlaneDialChoice any = Plane(kPlaneInclinedDeclining, 20, 30, kSideEast);
    any.inclinationDegrees = -20;
    any.inclinationMinutes = 30;
    // Both angles come from the typed values: planeAngle1 is the declination 20°30' east,
    // negative, and planeAngle2 is the inclination -20°30'.
    dial = BuildPlaneDial(any, kBesancon);
    EXPECT_TRUE(Is<CCadranPlanQuelconque>(dial.get()));
    EXPECT_EQ(dial->typeCode, 6);
    EXPECT_NEAR(dial->planeAngle1, -20.5 * kRad, 1e-12);
    EXPECT_NEAR(dial->planeAngle2, -20.5 * kRad, 1e-12);
}

TEST(PlaneDialChoices, ANoonMarkKeepsTheHoursAroundNoonOnAnyPlane)
{
    // On each plane tried, a noon mark limits the hours to 11 through 13. Clearing the flag and
    // building again restores 0 to 24.
    for (int plane : {kPlaneHorizontal, kPlaneVertical, kPlanePolar, kPlaneInclinedDeclining}) {
        PlaneDialChoice c = Plane(plane, 10, 0);
        c.noonMark = 1;
        auto dial = BuildPlaneDial(c, kBesancon);
        EXPECT_EQ(dial->firstHour, 11) << plane;
        EXPECT_EQ(dial->lastHour, 13) << plane;
        c.noonMark = 0;
        dial = BuildPlaneDial(c, kBesancon);
        EXPECT_EQ(dial->firstHour, 0) << plane;
        EXPECT_EQ(dial->lastHour, 24) << plane;
    }
}

TEST(AnalemmaticChoices, EachChoiceSetsItsTypeAndAngles)
{
    AnalemmaticChoiceValues v;
    // A default AnalemmaticChoiceValues builds type 20 with planeAngle2 at 0.
    auto dial = BuildAnalemmaticDial(v);
    ASSERT_TRUE(Is<CCadranAnalemmatique>(dial.get()));
    EXPECT_EQ(dial->typeCode, 20);
    EXPECT_EQ(dial->planeAngle2, 0.0);

    // The vertical choice builds type 22 with no declination and an inclination of 90 degrees.
    v.choice = kAnalemmaticVertical;
    dial = BuildAnalemmaticDial(v);
    EXPECT_EQ(dial->typeCode, 22);
    EXPECT_EQ(dial->planeAngle1, 0.0);
    EXPECT_NEAR(dial->planeAngle2, 90.0 * kRad, 1e-12);

    // The style's declination is stored east positive: 10 degrees west is -10.
    v.choice = kAnalemmaticInclinedStyle;
    // styleAngle1 takes the style's inclination, 25, and styleAngle2 takes the signed declination.
    v.styleDeclination = 10.0;
    v.styleSide = kSideWest;
    v.styleInclination = 25.0;
    dial = BuildAnalemmaticDial(v);
    auto& inclined = static_cast<CCadranAnalemmatique&>(*dial);
    EXPECT_EQ(inclined.typeCode, 21);
    EXPECT_NEAR(inclined.styleAngle1, 25.0 * kRad, 1e-12);
    EXPECT_NEAR(inclined.styleAngle2, -10.0 * kRad, 1e-12);

    // Vertical declining shares type 22 with plain vertical; only planeAngle1 differs. East is
    // negative as on vertical walls: 20°30' east is -20.5, and west is +20.5.
    v.choice = kAnalemmaticVerticalDeclining;
    v.wallDegrees = 20;
    v.wallMinutes = 30;
    v.wallSide = kSideEast;
    dial = BuildAnalemmaticDial(v);
    EXPECT_EQ(dial->typeCode, 22);
    EXPECT_NEAR(dial->planeAngle1, -20.5 * kRad, 1e-12);
    v.wallSide = kSideWest;
    EXPECT_NEAR(BuildAnalemmaticDial(v)->planeAngle1, 20.5 * kRad, 1e-12);

    // An unknown choice such as 7 builds nothing, so callers must test for nullptr.
    v.choice = 7;
    EXPECT_EQ(BuildAnalemmaticDial(v), nullptr);
}

TEST(CylindricalChoices, OnlyTheDrawableCylindersAreBuilt)
{
    // At latitude -47.25 the armillary cylinder stores 47.25, the latitude's size whatever the
    // hemisphere.
    auto dial = BuildCylindricalDial(kCylinderArmillary, -kBesancon);
    ASSERT_TRUE(Is<CCadranCylindrique>(dial.get()));
    EXPECT_EQ(dial->typeCode, 30);
    EXPECT_NEAR(dial->planeAngle2, kBesancon * kRad, 1e-12);

    dial = BuildCylindricalDial(kCylinderPolarHalf, kBesancon);
    ASSERT_TRUE(Is<CCadranCylindrique>(dial.get()));
    EXPECT_EQ(dial->typeCode, 31);

    dial = BuildCylindricalDial(kCylinderShepherd, kBesancon);
    ASSERT_TRUE(Is<CCadranCylindriqueDeBerger>(dial.get()));
    EXPECT_EQ(dial->typeCode, 33);

    // The vertical convex cylinder would come out as an armillary ring; the eyelet
    // cylinder has no drawing at all.
    for (int choice : {int{kCylinderVerticalDeclining}, int{kCylinderInnerEyelet}, -1, 5}) {
        EXPECT_FALSE(CylindricalChoiceAvailable(choice)) << choice;
        EXPECT_EQ(BuildCylindricalDial(choice, kBesancon), nullptr) << choice;
    }
}

TEST(BifilarChoices, OnlyTheDrawableBifilarDialIsBuiltWithItsWires)
{
    BifilarChoiceValues v;
    // Only the north-south wire's height is set; the other wire's distance comes from it and the
    // latitude.
    v.northSouthHeight = 35;
    auto dial = BuildBifilarDial(v, kBesancon);
    ASSERT_TRUE(Is<CCadranBifilaire>(dial.get()));
    auto& bifilar = static_cast<CCadranBifilaire&>(*dial);
    EXPECT_EQ(bifilar.typeCode, 40);
    EXPECT_EQ(bifilar.planeAngle1, 0.0);
    EXPECT_EQ(bifilar.planeAngle2, 0.0);
    EXPECT_EQ(bifilar.firstWireDistance, 35);
    // The east-west wire of equiangular hour lines: 35 sin 47.25 degrees = 25.70.
    EXPECT_EQ(bifilar.secondWireDistance, 26);
    EXPECT_EQ(BifilarSecondWireText(35, kBesancon), "25.7");
    EXPECT_EQ(BifilarSecondWireText(0, kBesancon), "");

    // The vertical declining dial and the one with wires at any angle have no drawing: built,
    // they would be dials without a single line.
    for (int choice : {int{kBifilarVerticalDeclining}, int{kBifilarAnyAngle}, -1, 3}) {
        v.choice = choice;
        EXPECT_FALSE(BifilarChoiceAvailable(choice)) << choice;
        EXPECT_EQ(BuildBifilarDial(v, kBesancon), nullptr) << choice;
    }
}

TEST(DialPlacement, TheYearAndSiteAreSetAndCylindersMeasureTheirSheet)
{
    // The year set here is the one PlaceDial stores in referenceYear, so it is set before placing.
    SetAstroYear(2031);
    CCadranHorizontal plane;
    // Latitude is kept both in degrees and in radians, and longitude as given; negative values
    // keep their sign.
    PlaceDial(plane, -33.925, -18.4167, 2.0);
    EXPECT_EQ(plane.referenceYear, 2031);
    EXPECT_DOUBLE_EQ(plane.latitude, -33.925);
    EXPECT_NEAR(plane.latitudeRad, -33.925 * kRad, 1e-15);
    EXPECT_DOUBLE_EQ(plane.longitude, -18.4167);

    auto cylinder = BuildCylindricalDial(kCylinderArmillary, kBesancon);
    // Width and height are read after PlaceDial: 314 + 40 and 93 + 40.
    PlaceDial(*cylinder, kBesancon, -6.0, 1.0);
    // round(pi x 100) + 40 by round(tan 25 degrees x 200) + 40.
    EXPECT_EQ(cylinder->width, 354);
    EXPECT_EQ(cylinder->height, 133);
}
