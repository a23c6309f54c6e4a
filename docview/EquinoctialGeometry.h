#pragma once
// What the equinoctial table measures on the face, in millimetres from the style foot A
// (x to the right, y up), from the unrounded geometry so that each printed figure is rounded
// once: on a plane dial with a polar style the products of its face map (model/FaceMap.h),
// on the other dials their projection in hundredths of a millimetre.
#include "model/FaceMap.h"

#include <optional>

class CCadran;

struct FacePointMm {
    double x = 0.0;
    double y = 0.0;
};

class EquinoctialGeometry {
public:
    explicit EquinoctialGeometry(const CCadran& dial);

    // Where the nodus' shadow falls for a sun direction of the dial's tables (azimuth from
    // the equator's side, positive west; altitude; radians). Only for a lit direction.
    FacePointMm Shadow(double azimuth, double altitude) const;
    // B, where the polar axis through the nodus meets the face; none on a face parallel to
    // the axis (east, west and polar faces), on the dials without a polar style (analemmatic,
    // cylindrical and bifilar) or beyond reach.
    std::optional<FacePointMm> Centre() const;
    // The direction of the noon line (the trace of the meridian's plane) on a face with a map,
    // whether the sun ever lights it there or not; none on a face parallel to the meridian.
    std::optional<FacePointMm> NoonLineDirection() const;
    // The unsigned angle, degrees in [0, 90], between the line from b through p and the noon
    // line (the trace of the meridian) through b; the drawing's vertical stands for the noon
    // line on a dial without a face map.
    double AngleToNoonLine(FacePointMm b, FacePointMm p) const;

    // A point the tables show: finite and nearer than 10 m on both axes, as the other
    // coordinate tables keep; a length the tables show: finite and below 10 m as printed to
    // four digits (9999.5 mm would read 1e+04).
    static bool WithinReach(FacePointMm p);
    static bool WithinReach(double lengthMm);

private:
    const CCadran& dial_;
    FaceMap map_;
    bool haveMap_ = false;
};
