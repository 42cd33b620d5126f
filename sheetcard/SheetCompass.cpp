#include "SheetCompass.h"

#include <cmath>
#include <stdexcept>

namespace {

// The point's WGS 84 position, as the press converts it, where the model is evaluated: its
// SK-42 numbers lie up to a few hundred metres from it, which moves the declination by
// up to 0.77'.
TConvertedValues Wgs84Position(const TConvertedPoint& point) {
    TConversion conversion;
    conversion.from = {point.system, false};
    conversion.to = {{BuiltInSystems().At(kWgs84Id), false}};
    TPointConverter converter(std::move(conversion));
    TConvertedValues values;
    converter.FromGeodetic(point.lon, point.lat, values);
    if (values.Failed() || !values.outputs[0].lat || !values.outputs[0].lon)
        throw std::runtime_error("PROJ could not convert the point to WGS84");
    return values;
}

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
    const TSystemPoint wgs84 = Wgs84Position(point).outputs[0];
    compass.magnetic = MagneticDeclination(*wgs84.lat, *wgs84.lon, date);
    if (compass.Known())
        compass.correction = DirectionCorrection(compass.magnetic.value.declination, convergence);
    return compass;
}

double CompassFromGridBearing(double grid, double correction) { return Bearing(grid - correction); }

double GridFromCompassBearing(double compass, double correction) {
    return Bearing(compass + correction);
}

double TrueFromGridBearing(double grid, double convergence) { return Bearing(grid + convergence); }
