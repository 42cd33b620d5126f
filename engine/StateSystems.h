// The Russian state geodetic systems beside SK-42, as GOST 32453-2017 links them: each
// system's seven parameters to PZ-90.11, so that any two are joined by the chain through
// PZ-90.11, and their Gauss-Kruger planes in 6- and 3-degree zones as EPSG defines them.
// Between SK-42 and WGS84 the window's definitions (ProjDefSK42, ProjDefWGS84) stay in
// force; the definitions here are for every other pair.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TStateSystem { Sk42, Sk95, Gsk2011, Pz9011, Wgs84 };
enum class TZoneWidth { Six, Three };

// A converted point: geodetic degrees in its system, and the zone (of the width) and
// hemisphere of the plane it was shown in.
struct TConvertedPoint {
    TStateSystem system = TStateSystem::Sk42;
    TZoneWidth width = TZoneWidth::Six;
    double lat = 0, lon = 0;
    int32_t zone = 0;
    bool north = true;
};

// "SK-42", "SK-95", "GSK-2011", "PZ-90.11", "WGS 84".
std::string_view StateSystemName(TStateSystem system);

// The geodetic definition of a system whose +towgs84 is its shift to PZ-90.11 (position
// vector). The classic library joins two definitions through the frame their shifts lead
// to, so two of these are joined through PZ-90.11; never pair one with a definition
// whose shift leads to WGS84.
std::string StateGeodeticDef(TStateSystem system);

// Zones: 1 to 60 six degrees wide, central meridian 6 * zone - 3; 1 to 120 three degrees
// wide, central meridian 3 * zone; less 360 west of Greenwich.
int32_t StateMaxZone(TZoneWidth width);
int32_t StateZoneFromLon(double lon, TZoneWidth width);
int32_t StateCentralMeridian(int32_t zone, TZoneWidth width);

// The false easting: the zone digits in front and 500,000 m, but 250,000 m in GSK-2011's
// 3-degree zones.
double StateFalseEasting(TStateSystem system, int32_t zone, TZoneWidth width);

// Whether a longitude lies within 4 degrees (6-degree zones) or 2 degrees (3-degree
// zones) of the zone's central meridian: a plane point farther out was typed for another
// zone or with its axes swapped.
bool StateLonWithinZone(int32_t zone, TZoneWidth width, double lon);

// The Gauss-Kruger definition of a zone of a system, on its ellipsoid and without a shift,
// so that it pairs with any geodetic definition of the system without one between them;
// the zone's range is not tested.
std::string StatePlaneDef(TStateSystem system, int32_t zone, TZoneWidth width, bool north);

// The PROJ pipeline that joins two geodetic definitions of StateGeodeticDef, as the
// transcript shows it: radians in and out, through PZ-90.11.
std::string StatePipeline(TStateSystem from, TStateSystem to);
