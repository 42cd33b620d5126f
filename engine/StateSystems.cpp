#include "StateSystems.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Proj4.h"

namespace {

// Seven parameters as the standard writes them, coordinate frame rotations: metres,
// arc-seconds, parts per million.
using TSevenParameters = std::array<double, 7>;

struct TSystemData {
    std::string_view name;
    std::string_view ellipsoid;  // PROJ terms
    TSevenParameters toPz9011;
};

// GOST 32453-2017, Appendix A, table A.1, except GSK-2011, which is EPSG's operation 7705
// (GSK-2011 to PZ-90.11, its rotations given there in milli-arc-seconds), and WGS 84,
// which is the inverse of the table's PZ-90.11 to WGS-84 (-0.013, +0.106, +0.022 m;
// -0.00230, +0.00354, -0.00421"; -0.008 ppm): every parameter with its sign changed, which
// inverts these small rotations to far below a micrometre.
const std::array<TSystemData, 5> kSystems = {{
    {"SK-42", "+ellps=krass", {23.557, -140.844, -79.778, -0.00230, -0.34646, -0.79421, -0.228}},
    {"SK-95", "+ellps=krass", {24.457, -130.784, -81.538, -0.00230, 0.00354, -0.13421, -0.228}},
    {"GSK-2011", "+a=6378136.5 +rf=298.2564151",
     {0, 0.014, -0.008, -0.000562, -0.000019, 0.000053, -0.0006}},
    {"PZ-90.11", "+a=6378136 +rf=298.25784", {0, 0, 0, 0, 0, 0, 0}},
    {"WGS 84", "+ellps=WGS84", {0.013, -0.106, -0.022, 0.00230, -0.00354, 0.00421, 0.008}},
}};

// The shortest text that reads back as the number, with a point whatever the locale.
std::string NumberText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

const TSystemData& DataOf(TStateSystem system) { return kSystems[static_cast<std::size_t>(system)]; }

// The parameters as PROJ's +towgs84 and position-vector Helmert take them: the
// standard's coordinate-frame rotations with their signs changed.
TSevenParameters PositionVector(TSevenParameters p) {
    for (std::size_t i = 3; i < 6; ++i)
        if (p[i] != 0) p[i] = -p[i];
    return p;
}

std::string ShiftTerm(const TSevenParameters& p) {
    std::string term = "+towgs84=";
    const TSevenParameters vector = PositionVector(p);
    for (std::size_t i = 0; i < vector.size(); ++i) {
        if (i > 0) term += ',';
        term += NumberText(vector[i]);
    }
    return term;
}

constexpr int32_t kSouthernFalseNorthing = 10000000;

}  // namespace

std::string_view StateSystemName(TStateSystem system) { return DataOf(system).name; }

std::string StateGeodeticDef(TStateSystem system) {
    const TSystemData& data = DataOf(system);
    return "+proj=longlat " + std::string(data.ellipsoid) + " " + ShiftTerm(data.toPz9011) +
           " +no_defs";
}

int32_t StateMaxZone(TZoneWidth width) { return width == TZoneWidth::Six ? 60 : 120; }

int32_t StateZoneFromLon(double lon, TZoneWidth width) {
    if (width == TZoneWidth::Six) return GKZoneFromLon(lon);
    // Zone 120 is centred on Greenwich; a longitude on a border lies in the zone east of it.
    const double east = std::fmod(std::fmod(lon + 1.5, 360.0) + 360.0, 360.0);
    const int32_t zone = static_cast<int32_t>(std::floor(east / 3));
    return zone == 0 ? 120 : zone;
}

int32_t StateCentralMeridian(int32_t zone, TZoneWidth width) {
    if (width == TZoneWidth::Six) return GKCentralMeridian(zone);
    return zone > 60 ? 3 * zone - 360 : 3 * zone;
}

double StateFalseEasting(TStateSystem system, int32_t zone, TZoneWidth width) {
    const bool gsk3 = system == TStateSystem::Gsk2011 && width == TZoneWidth::Three;
    return zone * GKMetresPerZoneDigit + (gsk3 ? 250000 : 500000);
}

bool StateLonWithinZone(int32_t zone, TZoneWidth width, double lon) {
    const double most = width == TZoneWidth::Six ? GKMostDegreesFromCentralMeridian : 2;
    return std::fabs(std::remainder(lon - StateCentralMeridian(zone, width), 360.0)) <= most;
}

std::string StatePlaneDef(TStateSystem system, int32_t zone, TZoneWidth width, bool north) {
    return "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(StateCentralMeridian(zone, width)) +
           " +k=1 +x_0=" + NumberText(StateFalseEasting(system, zone, width)) +
           " +y_0=" + std::to_string(north ? 0 : kSouthernFalseNorthing) + " " +
           std::string(DataOf(system).ellipsoid) + " +units=m +no_defs";
}

// As the classic library composes it: geocentric on the first ellipsoid, the first
// system's shift, the second's backwards, geodetic on the second ellipsoid; radians.
std::string StatePipeline(TStateSystem from, TStateSystem to) {
    const auto helmert = [](const TSevenParameters& p, bool inverse) {
        if (p == TSevenParameters{}) return std::string();
        static constexpr const char* kNames[] = {"x", "y", "z", "rx", "ry", "rz", "s"};
        std::string step = inverse ? " +step +inv +proj=helmert" : " +step +proj=helmert";
        const TSevenParameters vector = PositionVector(p);
        for (std::size_t i = 0; i < vector.size(); ++i)
            step += std::string(" +") + kNames[i] + "=" + NumberText(vector[i]);
        return step + " +convention=position_vector";
    };
    return "+proj=pipeline +step +proj=cart " + std::string(DataOf(from).ellipsoid) +
           helmert(DataOf(from).toPz9011, false) + helmert(DataOf(to).toPz9011, true) +
           " +step +inv +proj=cart " + std::string(DataOf(to).ellipsoid);
}
