#include "docview/EquinoctialGeometry.h"

#include "model/CCadran.h"

#include <cmath>
#include <numbers>

namespace {

// The coordinate tables' limit, 10 m: from 9999.5 mm a length would read 1e+04 to four digits.
constexpr double kFarMm = 9999.5;

HorizontalVector DirectionOf(double azimuth, double altitude)
{
    return {std::cos(altitude) * std::sin(azimuth), std::cos(altitude) * std::cos(azimuth), std::sin(altitude)};
}

// The elevated pole, on the side away from the equator, |latitude| high; and the equator on
// the meridian, towards the equator, 90 degrees - |latitude| high. Both lie in the meridian.
HorizontalVector ElevatedPole(double absLatitude)
{
    return {0.0, -std::cos(absLatitude), std::sin(absLatitude)};
}

HorizontalVector EquatorOnMeridian(double absLatitude)
{
    return {0.0, std::sin(absLatitude), std::cos(absLatitude)};
}

}  // namespace

EquinoctialGeometry::EquinoctialGeometry(const CCadran& dial) : dial_(dial), haveMap_(dial.GetFaceMap(map_)) {}

FacePointMm EquinoctialGeometry::Shadow(double azimuth, double altitude) const
{
    if (haveMap_) {
        FacePointMm p;
        double facing = 0.0;
        map_.Shadow(DirectionOf(azimuth, altitude), p.x, p.y, facing);
        return p;
    }
    int x = 0;
    int y = 0;
    dial_.Project(azimuth, altitude, x, y, false, false);
    return {x / 100.0, y / 100.0};
}

std::optional<FacePointMm> EquinoctialGeometry::Centre() const
{
    // Hour points, cylinders and wires: no style, no B (their offset is A itself).
    if (dial_.typeCode >= 20 && dial_.typeCode <= 42)
        return std::nullopt;
    FacePointMm b;
    if (haveMap_) {
        // The nodus' shadow cast along the polar axis; the axis parallel to the face sends it
        // to infinity.
        double facing = 0.0;
        map_.Shadow(ElevatedPole(std::fabs(dial_.latitudeRad)), b.x, b.y, facing);
    } else {
        int x = 0;
        int y = 0;
        dial_.GetCentreOffset(x, y);
        b = {x / 10.0, y / 10.0};
    }
    if (!WithinReach(b))
        return std::nullopt;
    return b;
}

std::optional<FacePointMm> EquinoctialGeometry::NoonLineDirection() const
{
    if (!haveMap_)
        return std::nullopt;
    // The noon line joins the shadows of the pole (B) and of the equator on the meridian; its
    // direction, (shadow E - shadow P) times (facing . E)(facing . P), stays finite when the
    // equator's shadow runs off to infinity.
    const double phi = std::fabs(dial_.latitudeRad);
    const HorizontalVector pole = ElevatedPole(phi);
    const HorizontalVector equator = EquatorOnMeridian(phi);
    const double fp = FaceMap::Dot(map_.facing, pole);
    const double fe = FaceMap::Dot(map_.facing, equator);
    const FacePointMm noon{FaceMap::Dot(map_.right, equator) * fp - FaceMap::Dot(map_.right, pole) * fe,
                           FaceMap::Dot(map_.up, equator) * fp - FaceMap::Dot(map_.up, pole) * fe};
    const double scale = std::hypot(map_.right[0], map_.right[1], map_.right[2]) +
                         std::hypot(map_.up[0], map_.up[1], map_.up[2]);
    if (!(std::hypot(noon.x, noon.y) > 1e-9 * scale))
        return std::nullopt;
    return noon;
}

double EquinoctialGeometry::AngleToNoonLine(FacePointMm b, FacePointMm p) const
{
    const FacePointMm noon = NoonLineDirection().value_or(FacePointMm{0.0, 1.0});
    const double dx = p.x - b.x;
    const double dy = p.y - b.y;
    const double cross = noon.x * dy - noon.y * dx;
    const double dot = noon.x * dx + noon.y * dy;
    return std::atan2(std::fabs(cross), std::fabs(dot)) * 180.0 / std::numbers::pi;
}

bool EquinoctialGeometry::WithinReach(FacePointMm p)
{
    return WithinReach(p.x) && WithinReach(p.y);
}

bool EquinoctialGeometry::WithinReach(double lengthMm)
{
    return std::fabs(lengthMm) < kFarMm;
}
