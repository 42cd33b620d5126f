#include "SheetCompass.h"

#include <cmath>

namespace {

double Bearing(double degrees) {
    const double bearing = std::fmod(degrees, 360);
    // fmod keeps the sign, and -1e-15 + 360 rounds to 360.
    const double positive = bearing < 0 ? bearing + 360 : bearing;
    return positive >= 360 ? 0 : positive;
}

}  // namespace

TSheetCompass MakeSheetCompass(const TConvertedPoint& point, double convergence,
                               TCalendarDate date) {
    TSheetCompass compass;
    compass.date = date;
    compass.convergence = convergence;
    compass.magnetic = MagneticDeclination(point.lat, point.lon, date);
    if (compass.Known())
        compass.correction = DirectionCorrection(compass.magnetic.value.declination, convergence);
    return compass;
}

double CompassFromGridBearing(double grid, double correction) { return Bearing(grid - correction); }

double GridFromCompassBearing(double compass, double correction) {
    return Bearing(compass + correction);
}

double TrueFromGridBearing(double grid, double convergence) { return Bearing(grid + convergence); }
