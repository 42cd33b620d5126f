// The declination of the World Magnetic Model 2025 straight from GeographicLib's
// MagneticModel and the model's files in the tree, at a WGS 84 point on the ellipsoid at
// the start of a day: the reference the programs' declinations are held to.
#pragma once

#include <GeographicLib/MagneticModel.hpp>
#include <cmath>
#include <string>

namespace reference {

// Degrees, east positive; year, month and day of the Gregorian calendar.
inline double Wmm2025Declination(double lat, double lon, int year, int month, int day) {
    static const GeographicLib::MagneticModel model("wmm2025", MAGNETIC_MODEL_DIR);
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int dayOfYear = day - 1;
    for (int m = 1; m < month; ++m) dayOfYear += kMonthDays[m - 1] + (m == 2 && leap);
    const double t = year + dayOfYear / (leap ? 366.0 : 365.0);
    double bx, by, bz, h, f, d, i;
    model(t, lat, lon, 0, bx, by, bz);
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, h, f, d, i);
    return d;
}

}  // namespace reference
