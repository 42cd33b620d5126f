// MagneticDeclination: the angle from true north to magnetic north at a point on a day,
// and its yearly change, from the World Magnetic Model 2025 (NOAA's coefficients, kept in
// model/ and read from the programs' data folder) evaluated by GeographicLib. No toolkit.
#pragma once

#include <string>
#include <string_view>

// A day of the Gregorian calendar.
struct TCalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const TCalendarDate&) const = default;
};

// date = year "-" month "-" day, with exactly 4, 2 and 2 digits, a day the calendar has:
// "2026-12-17", "2028-02-29"; not "2026-2-17", "2027-02-29", "17.12.2026". False on
// anything else, date unchanged.
bool ReadIsoDate(std::string_view text, TCalendarDate& date);
// "2026-12-17".
std::string IsoDate(TCalendarDate date);
// The day as the models count time, the year and the fraction of it gone by at the day's
// start: 2026-12-17 is 2026 + 350/365.
double DecimalYear(TCalendarDate date);

// The model the programs use, as its data names it.
struct TMagneticModelInfo {
    std::string name;                    // "WMM2025"
    double firstYear = 0, lastYear = 0;  // the decimal years it is valid for, both included
};

struct TDeclination {
    // Degrees, positive where magnetic north lies east of true north; degrees a year,
    // positive as the declination turns east.
    double declination = 0, yearlyChange = 0;
};

// Why there is no declination.
enum class TDeclinationRefusal {
    None,
    OutsideModelYears,  // the date is before the model's first year or after its last
    NoModel,            // the model's files could not be read
};

struct TDeclinationResult {
    TDeclinationRefusal refusal = TDeclinationRefusal::None;
    TDeclination value;
    TMagneticModelInfo model;  // known unless NoModel
    std::string detail;        // for NoModel: the folder and GeographicLib's reason
};

// The declination at a WGS 84 geodetic point (degrees; the model's frame: the same
// point's numbers in another datum lie up to hundreds of metres away, which turns the
// declination by up to 0.77'), a height above the ellipsoid (metres) and a decimal
// year. The model is read once per process; thread-safe.
TDeclinationResult MagneticDeclination(double latitude, double longitude, double height,
                                       double year);
// On the ellipsoid's surface at the start of a day, as the sheets' margins give it.
TDeclinationResult MagneticDeclination(double latitude, double longitude, TCalendarDate date);

// The direction correction that turns a grid bearing into a compass bearing: the
// declination less the meridian convergence (both degrees, positive east), degrees.
inline double DirectionCorrection(double declination, double convergence) {
    return declination - convergence;
}

// The refusal in English: "2031-01-01 is outside the years of the magnetic model WMM2025
// (2025.0 to 2030.0)", "The magnetic model could not be read: ...".
std::string DeclinationRefusalText(const TDeclinationResult& result, TCalendarDate date);
