#include "model/CCadranBifilaire.h"

#include "app/Formatting.h"
#include "model/DialDrawing.h"
#include "model/PlaneDialGeometry.h"
#include "model/PlaneDialNames.h"
#include "model/Rounding.h"
#include "model/TrueSunAngles.h"

#include <cmath>
#include <numbers>

using namespace dialdraw;

HV_IMPLEMENT_SERIAL(CCadranBifilaire, CCadran, 1)

CCadranBifilaire::CCadranBifilaire()
{
    planedial::SetMarkDialDefaults(*this, 20);
}

void CCadranBifilaire::Serialize(Archive& ar)
{
    planedial::SerializeWithParent<CCadran>(*this, ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(firstWireDistance) << static_cast<std::int32_t>(StoredSecondWire());
    } else {
        std::int32_t d1 = 0;
        std::int32_t d2 = 0;
        ar >> d1 >> d2;
        firstWireDistance = d1;
        secondWireDistance = d2;
        // Documents used to hold whatever second wire was entered, while the dial was drawn
        // from d1 and the latitude alone: the drawing stays, the wire becomes the one it needs.
        FollowFirstWire();
    }
}

void CCadranBifilaire::SetSite(double latitudeDeg, double longitudeDeg, double zoneHours)
{
    CCadran::SetSite(latitudeDeg, longitudeDeg, zoneHours);
    FollowFirstWire();
}

double CCadranBifilaire::EquiangularSecondWireMm(double northSouthMm, double latitudeDeg)
{
    return northSouthMm * std::sin(std::fabs(latitudeDeg) * std::numbers::pi / 180.0);
}

std::string CCadranBifilaire::WireHeightText(double mm)
{
    return FormatNumber(std::fabs(mm) < 9999.5 ? mm : std::round(mm), -1);
}

double CCadranBifilaire::SecondWireHeightMm() const
{
    if (typeCode != 40)
        return secondWireDistance;
    return firstWireDistance * std::sin(std::fabs(latitudeRad));
}

int CCadranBifilaire::StoredSecondWire() const
{
    return typeCode == 40 ? RoundToInt(SecondWireHeightMm()) : secondWireDistance;
}

void CCadranBifilaire::FollowFirstWire()
{
    secondWireDistance = StoredSecondWire();
}

void CCadranBifilaire::GetTypeName(std::string& text, bool longName, bool upperCase) const
{
    static constexpr planedial::TypeNameIds kNames[] = {{40, 431, 432}, {41, 433, 434}, {42, 435, 436}};
    text = planedial::TypeNameFromTable(kNames, typeCode, longName, upperCase, "????");
}

void CCadranBifilaire::Project(double azimuth, double altitude, int& x, int& y, bool toDevice,
                               bool inTenths) const
{
    x = 0;
    y = 0;
    if (typeCode != 40)
        return;
    // The hemisphere-relative hour angle and declination with |latitude| give the southern
    // dial as the northern one turned half a turn.
    double t = 0.0;
    double declination = 0.0;
    HorizontalToEquatorial(azimuth, altitude, t, declination);
    const double phi = std::fabs(latitudeRad);
    const double d1 = firstWireDistance;
    const double d2 = SecondWireHeightMm();
    const double tanDec = std::tan(declination);
    // The sine of the sun's altitude over cos(declination); the forms below keep the equator
    // (east-west wire on the face) free of divisions by zero.
    const double den = std::cos(t) * std::cos(phi) + tanDec * std::sin(phi);
    const double u = std::sin(t) * d1 / den;
    const double w = (std::sin(phi) * std::cos(t) - tanDec * std::cos(phi)) * d2 / den;
    planedial::FacePointToDial(*this, u, w, x, y, toDevice, inTenths);
}

bool CCadranBifilaire::IsLit(double /*azimuth*/, double altitude, bool /*aboveHorizonOnly*/) const
{
    return typeCode == 40 && altitude > 0.005;
}

void CCadranBifilaire::GetExtraPoint(int& /*x*/, int& /*y*/, double /*azimuth*/, double /*altitude*/) const
{
}

bool CCadranBifilaire::GetAuxPoint(int& x, int& y) const
{
    x = 0;
    y = 0;
    return false;
}

void CCadranBifilaire::DrawStyle(gdi::DC& dc, int ax, int ay)
{
    if (!castShadow)
        return;
    const gdi::Point origin{ax, ay};
    gdi::Point end;
    Project(shadowAzimuth, shadowAltitude, end.x, end.y, true, true);
    DrawStyleShadow(dc, origin, Offset(end, origin), /*greyBrush=*/false);
}

bool CCadranBifilaire::HourLabelsAtInnerEnd() const
{
    // The lines either side of noon, where they crowd most: their June ends (taken first, as
    // this dial has no centre to order them by) against their December ends.
    const auto spread = [&](int row) {
        const auto at = [&](int step) {
            int x = 0;
            int y = 0;
            if (IsLit(azimuthByDate[row][step], altitudeByDate[row][step], false))
                Project(azimuthByDate[row][step], altitudeByDate[row][step], x, y, true, true);
            return gdi::Point{x, y};
        };
        const gdi::Point morning = at(11 * 12);
        const gdi::Point afternoon = at(13 * 12);
        return std::hypot(static_cast<double>(morning.x) - afternoon.x, static_cast<double>(morning.y) - afternoon.y);
    };
    return spread(34) >= spread(70);
}
