#pragma once
// Bifilar dial: two wires stretched above a horizontal face cast two shadow lines whose
// crossing marks the hour and the date. Three variants are named and stored: 40 horizontal
// with equiangular wires (the north-south wire at d1, the east-west wire at d1 sin|latitude|,
// so the hour lines are straight and 15 degrees apart), 41 vertical declining and 42
// horizontal with wires at any angle; only type 40 is lit and drawn. The equiangular dial's
// second wire follows from the first and the latitude: it is computed, never entered.
#include "model/CCadran.h"

#include <string>

class CCadranBifilaire : public CCadran {
    HV_DECLARE_SERIAL(CCadranBifilaire)
public:
    CCadranBifilaire();

    void Serialize(Archive& ar) override;
    // The base operation, then the second wire of an equiangular dial follows the latitude.
    void SetSite(double latitudeDeg, double longitudeDeg, double zoneHours) override;

    void GetTypeName(std::string& text, bool longName, bool upperCase) const override;
    // Crossing of the two wire shadows, relative to A (y up in tenths and hundredths, down on
    // the device). In the south the drawing is turned half a turn, as on the plane dials.
    void Project(double azimuth, double altitude, int& x, int& y, bool toDevice = true,
                 bool inTenths = true) const override;
    bool IsLit(double azimuth, double altitude, bool aboveHorizonOnly) const override;
    // There is no style foot to move: the point stays as the caller set it.
    void GetExtraPoint(int& x, int& y, double azimuth, double altitude) const override;
    // The sun's spot, joined to the foot A.
    void DrawStyle(gdi::DC& dc, int ax, int ay) override;
    // The numbers stand at the ends of the hour lines where the lines lie further apart.
    bool HourLabelsAtInnerEnd() const override;
    // No auxiliary point on this dial: (0, 0) and false.
    bool GetAuxPoint(int& x, int& y) const;

    // Height of the east-west wire in mm: on the equiangular dial (40) the one it is drawn for,
    // d1 sin|latitude|; the variants without a drawing keep the height stored.
    double SecondWireHeightMm() const;
    // d1 sin|latitude|: the east-west wire that makes the hour lines of a horizontal bifilar
    // dial 15 degrees apart, its north-south wire northSouthMm above the face.
    static double EquiangularSecondWireMm(double northSouthMm, double latitudeDeg);
    // A wire's height as the wizard and the technical sheet print it: four digits, the whole
    // millimetre from 9999.5 mm on (four digits would read 1e+04 there).
    static std::string WireHeightText(double mm);

    int firstWireDistance = 10;   // d1, mm: height of the north-south wire
    // d2, mm, as documents hold it: on the equiangular dial SecondWireHeightMm() to the nearest
    // millimetre, written so and set again when the site changes or the dial is loaded.
    int secondWireDistance = 20;

private:
    int StoredSecondWire() const;
    void FollowFirstWire();
};
