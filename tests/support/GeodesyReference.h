// Independent reference values for the projection engine, from GeographicLib: its
// geocentric conversion with the SK-42 seven-parameter shift written out here, and its
// exact transverse Mercator on the Krassowsky ellipsoid.
#pragma once

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace reference {

// Krassowsky 1940 (EPSG:7024) and WGS 84 (EPSG:7030).
constexpr double kKrassA = 6378245.0, kKrassF = 1 / 298.3;
constexpr double kWgs84A = 6378137.0, kWgs84F = 1 / 298.257223563;

inline double CentralMeridian(int32_t zone) { return zone <= 30 ? 6 * zone - 3 : 6 * zone - 363; }

// SK-42 to WGS84 as a position-vector Helmert with small rotations (the SK-42 definition's
// +towgs84); the inverse divides by the scale and applies the transposed rotation.
struct Helmert {
    static constexpr double kArcSecond = std::numbers::pi / 648000;
    double tx = 23.92, ty = -141.27, tz = -80.9;
    double rx = -0 * kArcSecond, ry = 0.35 * kArcSecond, rz = 0.82 * kArcSecond;
    double scale = 1 + -0.12e-6;

    std::array<double, 3> Forward(double x, double y, double z) const {
        return {tx + scale * (x - rz * y + ry * z), ty + scale * (rz * x + y - rx * z),
                tz + scale * (-ry * x + rx * y + z)};
    }
    std::array<double, 3> Inverse(double x, double y, double z) const {
        double dx = (x - tx) / scale, dy = (y - ty) / scale, dz = (z - tz) / scale;
        return {dx + rz * dy - ry * dz, -rz * dx + dy + rx * dz, ry * dx - rx * dy + dz};
    }
};

// WGS84 to SK-42 (toSK42) or back, in degrees in place; the height starts at 0.
inline void DatumShift(bool toSK42, double& lon, double& lat) {
    const GeographicLib::Geocentric wgs84(kWgs84A, kWgs84F), krass(kKrassA, kKrassF);
    const auto& from = toSK42 ? wgs84 : krass;
    const auto& to = toSK42 ? krass : wgs84;
    double x, y, z, h;
    from.Forward(lat, lon, 0, x, y, z);
    auto shifted = toSK42 ? Helmert().Inverse(x, y, z) : Helmert().Forward(x, y, z);
    to.Reverse(shifted[0], shifted[1], shifted[2], lat, lon, h);
}

inline const GeographicLib::TransverseMercatorExact& KrassowskyTM() {
    static const GeographicLib::TransverseMercatorExact tm(kKrassA, kKrassF, 1);
    return tm;
}

// The Gauss-Kruger plane point of an SK-42 point in a zone: X easting, Y northing.
inline void GaussKruger(int32_t zone, bool north, double lon, double lat, double& x, double& y) {
    double easting, northing;
    KrassowskyTM().Forward(CentralMeridian(zone), lat, lon, easting, northing);
    x = easting + zone * 1000000.0 + 500000;
    y = northing + (north ? 0 : 10000000);
}

inline void GaussKrugerInverse(int32_t zone, bool north, double x, double y, double& lon,
                               double& lat) {
    KrassowskyTM().Reverse(CentralMeridian(zone), x - zone * 1000000.0 - 500000,
                           y - (north ? 0 : 10000000), lat, lon);
}

}  // namespace reference
