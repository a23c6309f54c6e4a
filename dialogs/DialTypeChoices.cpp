/*
 * Turns the choices made in the dial-type dialogs into dial objects. It converts signed
 * degree-and-minute pairs to and from decimal degrees and decides which angle fields a choice
 * enables. It fills in preset angles for a plane, clamps what the user typed and builds the
 * matching `CCadran` subclass for each family. Builders return null for a choice they do not
 * handle. `PlaceDial` then sets the year and the site, and for cylinders it also computes the
 * sheet size.
 */
#include "dialogs/DialTypeChoices.h"

#include "app/Formatting.h"
#include "model/Astronomy.h"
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
#include "model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

}  // namespace

// --- angles ----------------------------------------------------------------------------

double SignedDegMinToDegrees(int degrees, int minutes)
{
    // The sign comes from the degrees alone, and minutes always add to the magnitude. For example,
    // (-12, 30) gives -12.5 and (12, 30) gives 12.5.
    const double magnitude = std::abs(static_cast<double>(degrees)) + minutes / 60.0;
    return degrees < 0 ? -magnitude : magnitude;
}

void SplitSignedDegrees(double angle, int& degrees, int& minutes)
{
    // The magnitude is split first, then the sign is put on the degrees, mirroring
    // `SignedDegMinToDegrees`.
    DegreesToDegMin(std::abs(angle), degrees, minutes);
    if (angle < 0)
        degrees = -degrees;
}

// --- plane dials with a polar style ------------------------------------------------------

bool PlaneDeclinationEnabled(const PlaneDialChoice& choice)
{
    // Declination is editable only for a declining vertical plane or for an inclined declining
    // plane.
    return (choice.plane == kPlaneVertical && choice.vertical == kVerticalDeclining) ||
           choice.plane == kPlaneInclinedDeclining;
}

bool PlaneInclinationEnabled(const PlaneDialChoice& choice) { return choice.plane == kPlaneInclinedDeclining; }

void ApplyPlanePreset(PlaneDialChoice& choice, double latitudeDeg)
{
    // Presets use the absolute latitude, so southern sites get the same angles as northern ones.
    const double l = std::abs(latitudeDeg);
    auto setDeclination = [&](int degrees) {
        choice.declinationDegrees = degrees;
        choice.declinationMinutes = 0;
    };
    auto setInclination = [&](double angle) {
        SplitSignedDegrees(angle, choice.inclinationDegrees, choice.inclinationMinutes);
    };
    // At latitude 45, for example, a polar plane gets inclination 45°0', the upper equatorial
    // plane -45°0' and the lower one 135°0'. An inclined declining plane, and any other value,
    // keeps the user's angles.
    switch (choice.plane) {
    case kPlaneHorizontal:
        setDeclination(0);
        setInclination(0.0);
        break;
    case kPlaneVertical:
        switch (choice.vertical) {
        case kVerticalWest:
            setDeclination(90);
            choice.side = kSideWest;
            break;
        case kVerticalEast:
            setDeclination(90);
            choice.side = kSideEast;
            break;
        case kVerticalDeclining:
            setDeclination(45);
            break;
        default:
            setDeclination(0);
            break;
        }
        setInclination(90.0);
        break;
    case kPlanePolar:
        setDeclination(0);
        setInclination(l);
        break;
    case kPlaneEquatorialUpper:
        setDeclination(0);
        setInclination(l - 90.0);
        break;
    case kPlaneEquatorialLower:
        setDeclination(0);
        setInclination(l + 90.0);
        break;
    default:
        break;
    }
}

void NormaliseDeclination(PlaneDialChoice& choice)
{
    // Minutes are held to 0..59. A negative declination turns positive and flips the side, so 30°
    // on the west side typed as -30 becomes 30° east.
    choice.declinationMinutes = std::clamp(choice.declinationMinutes, 0, 59);
    if (choice.declinationDegrees < 0) {
        // Saturating: the most negative int has no positive counterpart.
        choice.declinationDegrees = choice.declinationDegrees == std::numeric_limits<int>::min()
                                        ? std::numeric_limits<int>::max()
                                        : -choice.declinationDegrees;
        choice.side = choice.side == kSideWest ? kSideEast : kSideWest;
    }
    // Anything past 180°0' is capped at exactly 180°0'.
    if (choice.declinationDegrees > 180 || (choice.declinationDegrees == 180 && choice.declinationMinutes > 0)) {
        choice.declinationDegrees = 180;
        choice.declinationMinutes = 0;
    }
}

void NormaliseInclination(PlaneDialChoice& choice)
{
    choice.inclinationMinutes = std::clamp(choice.inclinationMinutes, 0, 59);
}

double PlaneDeclinationDegrees(const PlaneDialChoice& choice)
{
    const double d = SignedDegMinToDegrees(choice.declinationDegrees, choice.declinationMinutes);
    // East declinations come out negative and west ones positive.
    return choice.side == kSideEast ? -d : d;
}

double PlaneInclinationDegrees(const PlaneDialChoice& choice)
{
    return SignedDegMinToDegrees(choice.inclinationDegrees, choice.inclinationMinutes);
}

std::unique_ptr<CCadran> BuildPlaneDial(const PlaneDialChoice& choice, double latitudeDeg)
{
    const double d = PlaneDeclinationDegrees(choice);
    const double l = std::abs(latitudeDeg);
    std::unique_ptr<CCadran> dial;
    switch (choice.plane) {
    case kPlaneHorizontal:
        dial = std::make_unique<CCadranHorizontal>();
        break;
    case kPlaneVertical:
        // Exact comparisons work because the angle comes from whole degrees and minutes: 90°0'
        // west gives exactly 90.0. Other angles within ±90 build a declining vertical dial; beyond
        // that, up to ±180, they build the other declining class.
        if (d == 0.0)
            dial = std::make_unique<CCadranMeridional>();
        else if (d == 90.0)
            dial = std::make_unique<CCadranOccidental>();
        else if (d == -90.0)
            dial = std::make_unique<CCadranOriental>();
        else if (d > -90.0 && d < 90.0)
            dial = std::make_unique<CCadranVerticalQcq>(d * kDegToRad);
        else
            dial = std::make_unique<CCadranVerticalQcqSept>(d * kDegToRad);
        break;
    case kPlanePolar:
        dial = std::make_unique<CCadranPolaire>();
        dial->SetTypeAndPlane(11, 0.0, l);
        break;
    case kPlaneEquatorialUpper:
        dial = std::make_unique<CCadranEquatorial>(1, 8, 50, 75);
        dial->SetTypeAndPlane(8, 0.0, l - 90.0);
        break;
    case kPlaneEquatorialLower:
        dial = std::make_unique<CCadranEquatorial>(0, 9, 50, 25);
        dial->SetTypeAndPlane(9, 0.0, l + 90.0);
        break;
    case kPlaneInclinedDeclining:
        // Both angles go to the model in radians.
        dial = std::make_unique<CCadranPlanQuelconque>(d * kDegToRad, PlaneInclinationDegrees(choice) * kDegToRad);
        break;
    default:
        return nullptr;
    }
    // A noon mark keeps only the hours from 11 to 13.
    if (choice.noonMark) {
        dial->firstHour = 11;
        dial->lastHour = 13;
    }
    return dial;
}

// --- analemmatic dials -------------------------------------------------------------------

bool AnalemmaticStyleEnabled(const AnalemmaticChoiceValues& values)
{
    return values.choice == kAnalemmaticInclinedStyle;
}

bool AnalemmaticWallEnabled(const AnalemmaticChoiceValues& values)
{
    return values.choice == kAnalemmaticVerticalDeclining;
}

std::unique_ptr<CCadran> BuildAnalemmaticDial(const AnalemmaticChoiceValues& values)
{
    auto dial = std::make_unique<CCadranAnalemmatique>();
    switch (values.choice) {
    case kAnalemmaticHorizontal:
        dial->typeCode = 20;
        break;
    case kAnalemmaticVertical:
        dial->SetTypeAndPlane(22, 0.0, 90.0);
        break;
    case kAnalemmaticInclinedStyle: {
        dial->typeCode = 21;
        dial->styleAngle1 = values.styleInclination * kDegToRad;
        // West negates the style declination here, while the wall declination below keeps west
        // positive and negates east.
        const double declination = values.styleSide == kSideWest ? -values.styleDeclination : values.styleDeclination;
        dial->styleAngle2 = declination * kDegToRad;
        break;
    }
    case kAnalemmaticVerticalDeclining: {
        const double wall = SignedDegMinToDegrees(values.wallDegrees, values.wallMinutes);
        dial->SetTypeAndPlane(22, values.wallSide == kSideWest ? wall : -wall, 90.0);
        break;
    }
    default:
        return nullptr;
    }
    return dial;
}

// --- cylindrical dials -------------------------------------------------------------------

bool CylindricalChoiceAvailable(int choice)
{
    return choice == kCylinderArmillary || choice == kCylinderPolarHalf || choice == kCylinderShepherd;
}

std::unique_ptr<CCadran> BuildCylindricalDial(int choice, double latitudeDeg)
{
    const double l = std::abs(latitudeDeg);
    // Held as `CCadranCylindrique`, which the shepherd dial converts to, and returned as a
    // `CCadran`.
    std::unique_ptr<CCadranCylindrique> dial;
    switch (choice) {
    case kCylinderArmillary:
        dial = std::make_unique<CCadranCylindrique>();
        dial->SetTypeAndPlane(30, 0.0, l);
        break;
    case kCylinderPolarHalf:
        dial = std::make_unique<CCadranCylindrique>();
        dial->SetTypeAndPlane(31, 0.0, l);
        break;
    case kCylinderShepherd:
        dial = std::make_unique<CCadranCylindriqueDeBerger>();
        break;
    default:
        return nullptr;
    }
    return dial;
}

// --- bifilar dials -----------------------------------------------------------------------

bool BifilarChoiceAvailable(int choice) { return choice == kBifilarHorizontal; }

std::unique_ptr<CCadran> BuildBifilarDial(const BifilarChoiceValues& values, double latitudeDeg)
{
    // Only the horizontal bifilar choice builds a dial; any other choice returns null.
    if (!BifilarChoiceAvailable(values.choice))
        return nullptr;
    auto dial = std::make_unique<CCadranBifilaire>();
    dial->SetTypeAndPlane(40, 0.0, std::abs(latitudeDeg));
    dial->planeAngle1 = 0.0;
    dial->planeAngle2 = 0.0;
    dial->firstWireDistance = values.northSouthHeight;
    // The second wire's height is derived from the first wire and the signed latitude, then
    // rounded to a whole number.
    dial->secondWireDistance =
        RoundToInt(CCadranBifilaire::EquiangularSecondWireMm(values.northSouthHeight, latitudeDeg));
    return dial;
}

std::string BifilarSecondWireText(int northSouthMm, double latitudeDeg)
{
    // A height outside the allowed range gives an empty text instead of a computed one.
    if (northSouthMm < kMinWireHeight || northSouthMm > kMaxWireHeight)
        return {};
    return CCadranBifilaire::WireHeightText(CCadranBifilaire::EquiangularSecondWireMm(northSouthMm, latitudeDeg));
}

// --- every family ------------------------------------------------------------------------

void PlaceDial(CCadran& dial, double latitudeDeg, double longitudeDeg, double zoneHours)
{
    // The year is set before the site, and a cylinder's sheet size is computed only after both are
    // in place.
    dial.SetYear(GetAstroYear());
    dial.SetSite(latitudeDeg, longitudeDeg, zoneHours);
    if (auto* cylinder = dynamic_cast<CCadranCylindrique*>(&dial))
        cylinder->ComputeSheetSize();
}
