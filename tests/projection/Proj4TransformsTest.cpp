#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "Proj4.h"

namespace {

constexpr double kMillimetre = 1e-3;
constexpr double kNanoDegree = 1e-9;
// The height is dropped between the two datum steps, as PROJ's own cs2cs does.
constexpr double kDatumRoundTrip = 5e-7;

// Krassowsky 1940 (EPSG:7024) and WGS 84 (EPSG:7030).
constexpr double kKrassA = 6378245.0, kKrassF = 1 / 298.3;
constexpr double kWgs84A = 6378137.0, kWgs84F = 1 / 298.257223563;

struct Point {
    int32_t zone;
    double lon, lat;
};

double CentralMeridian(int32_t zone) { return zone <= 30 ? 6 * zone - 3 : 6 * zone - 363; }

// Two points in every zone, on both sides of its central meridian, in both hemispheres.
std::vector<Point> PointsInAllZones() {
    std::vector<Point> points;
    const double lats[] = {-79.5, -41.3, -0.4, 0.4, 44.6, 83.9};
    for (int32_t zone = 1; zone <= 60; ++zone) {
        for (int i = 0; i < 6; ++i)
            points.push_back({zone, CentralMeridian(zone) + (i % 2 ? 1.7 : -2.95), lats[i]});
    }
    return points;
}

// SK-42 to WGS84 as a position-vector Helmert with small rotations, from ProjDefSK42;
// the inverse divides by the scale and applies the transposed rotation.
struct Helmert {
    static constexpr double kArcSecond = M_PI / 648000;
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

void ReferenceDatumShift(bool toSK42, double& lon, double& lat) {
    const GeographicLib::Geocentric wgs84(kWgs84A, kWgs84F), krass(kKrassA, kKrassF);
    const auto& from = toSK42 ? wgs84 : krass;
    const auto& to = toSK42 ? krass : wgs84;
    double x, y, z, h;
    from.Forward(lat, lon, 0, x, y, z);
    auto shifted = toSK42 ? Helmert().Inverse(x, y, z) : Helmert().Forward(x, y, z);
    to.Reverse(shifted[0], shifted[1], shifted[2], lat, lon, h);
}

TEST(Proj4Transforms, DatumShiftMatchesGeocentricHelmert) {
    for (const auto& p : PointsInAllZones()) {
        SCOPED_TRACE(testing::Message() << p.lon << " " << p.lat);
        for (bool toSK42 : {true, false}) {
            double lon = p.lon, lat = p.lat, refLon = p.lon, refLat = p.lat;
            ASSERT_TRUE(toSK42 ? WGS84ToSK42(lon, lat) : SK42ToWGS84(lon, lat));
            ReferenceDatumShift(toSK42, refLon, refLat);
            EXPECT_NEAR(lon, refLon, kNanoDegree);
            EXPECT_NEAR(lat, refLat, kNanoDegree);
        }
        double lon = p.lon, lat = p.lat;
        ASSERT_TRUE(WGS84ToSK42(lon, lat));
        ASSERT_TRUE(SK42ToWGS84(lon, lat));
        EXPECT_NEAR(lon, p.lon, kDatumRoundTrip);
        EXPECT_NEAR(lat, p.lat, kDatumRoundTrip);
    }
}

TEST(Proj4Transforms, GaussKrugerMatchesExactTransverseMercator) {
    const GeographicLib::TransverseMercatorExact tm(kKrassA, kKrassF, 1);
    for (const auto& p : PointsInAllZones()) {
        SCOPED_TRACE(testing::Message() << "zone " << p.zone << ": " << p.lon << " " << p.lat);
        ASSERT_EQ(GKZoneFromLon(p.lon), p.zone);
        const bool north = GKNorthFromLat(p.lat);
        double easting, northing;
        tm.Forward(CentralMeridian(p.zone), p.lat, p.lon, easting, northing);
        const double refX = easting + p.zone * 1000000.0 + 500000, refY = northing + (north ? 0 : 10000000);

        double x = 0, y = 0;
        ASSERT_TRUE(SK42ToGK(p.lon, p.lat, x, y));
        EXPECT_NEAR(x, refX, kMillimetre);
        EXPECT_NEAR(y, refY, kMillimetre);
        EXPECT_GT(x, p.zone * 1000000.0);
        EXPECT_LT(x, (p.zone + 1) * 1000000.0);
        if (north) EXPECT_GT(y, 0); else EXPECT_LT(y, 10000000);

        double lon = 0, lat = 0;
        ASSERT_TRUE(GKToSK42(p.zone, north, refX, refY, lon, lat));
        EXPECT_NEAR(lon, p.lon, kNanoDegree);
        EXPECT_NEAR(lat, p.lat, kNanoDegree);
        ASSERT_TRUE(GKToSK42(p.zone, north, x, y, lon, lat));
        EXPECT_NEAR(lon, p.lon, kNanoDegree);
        EXPECT_NEAR(lat, p.lat, kNanoDegree);
    }
}

TEST(Proj4Transforms, MoscowLandsInZoneSeven) {
    double lon = 37.62, lat = 55.75;
    ASSERT_TRUE(WGS84ToSK42(lon, lat));
    EXPECT_EQ(GKZoneFromLon(lon), 7);
    double x = 0, y = 0;
    ASSERT_TRUE(SK42ToGK(lon, lat, x, y));
    EXPECT_GT(x, 7000000);
    EXPECT_LT(x, 8000000);
    EXPECT_GT(y, 0);
}

TEST(Proj4Transforms, RefusedDefinitionGivesFalseSilentlyAndTouchesNothing) {
    const std::string wgs84(ProjDefWGS84), bad = "+proj=no_such_projection +ellps=krass";
    double lon = 37.62, lat = 55.75, x = 1, y = 2;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TransformGeodetic(bad, wgs84, lon, lat));
    EXPECT_FALSE(TransformGeodetic(wgs84, bad, lon, lat));
    EXPECT_FALSE(GeodeticToProjected(wgs84, bad, lon, lat, x, y));
    EXPECT_FALSE(ProjectedToGeodetic(bad, wgs84, 7412345.5, 6182345.25, lon, lat));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(lon, 37.62);
    EXPECT_EQ(lat, 55.75);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}

TEST(Proj4Transforms, FailedTransformWritesTheLibraryTextAndTouchesNothing) {
    double lon = 37.62, lat = 95.0, x = 1, y = 2;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SK42ToGK(lon, lat, x, y));
    EXPECT_FALSE(WGS84ToSK42(lon, lat));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "latitude or longitude exceeded limits\nlatitude or longitude exceeded limits\n");
    EXPECT_EQ(lon, 37.62);
    EXPECT_EQ(lat, 95.0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}

}  // namespace
