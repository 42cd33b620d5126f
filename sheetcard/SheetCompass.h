// SheetCompass: what the sheets print in the margin for the compass, for a point and a
// day: the magnetic declination and its yearly change, the meridian convergence and the
// direction correction (the declination less the convergence) that turns a grid bearing
// measured on the map into a compass bearing. No toolkit.
#pragma once

#include "MagneticDeclination.h"
#include "PointConverter.h"

struct TSheetCompass {
    TCalendarDate date;
    // The declination, or why there is none; the model it came from.
    TDeclinationResult magnetic;
    // Degrees, positive where grid north lies east of true north.
    double convergence = 0;
    // Degrees, the declination less the convergence; 0 while the declination is refused.
    double correction = 0;
    bool Known() const { return magnetic.refusal == TDeclinationRefusal::None; }
};

// For a converted point and the convergence of the sheet's grid there; the declination is
// that of the point's WGS 84 position, whatever its system. Throws std::runtime_error where
// the point has none (and EOSError without the projection library).
TSheetCompass MakeSheetCompass(const TConvertedPoint& point, double convergence,
                               TCalendarDate date);

// Bearings, degrees clockwise from their north, in [0, 360): the compass bearing of a
// grid bearing (the grid bearing less the correction) and back; the true bearing of a
// grid bearing (the grid bearing and the convergence).
double CompassFromGridBearing(double grid, double correction);
double GridFromCompassBearing(double compass, double correction);
double TrueFromGridBearing(double grid, double convergence);
