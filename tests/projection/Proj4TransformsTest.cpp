#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "GeodesyReference.h"
#include "Proj4.h"
#include "Tolerances.h"

namespace {

struct Point {
    int32_t zone;
    double lon, lat;
};

// Six points in every zone, on both sides of its central meridian, in both hemispheres.
std::vector<Point> PointsInAllZones() {
    std::vector<Point> points;
    const double lats[] = {-79.5, -41.3, -0.4, 0.4, 44.6, 83.9};
    for (int32_t zone = 1; zone <= 60; ++zone) {
        for (int i = 0; i < 6; ++i)
            points.push_back(
                {zone, reference::CentralMeridian(zone) + (i % 2 ? 1.7 : -2.95), lats[i]});
    }
    return points;
}

TEST(Proj4Transforms, DatumShiftMatchesGeocentricHelmert) {
    for (const auto& p : PointsInAllZones()) {
        SCOPED_TRACE(testing::Message() << p.lon << " " << p.lat);
        for (bool toSK42 : {true, false}) {
            double lon = p.lon, lat = p.lat, refLon = p.lon, refLat = p.lat;
            ASSERT_TRUE(toSK42 ? WGS84ToSK42(lon, lat) : SK42ToWGS84(lon, lat));
            reference::DatumShift(toSK42, refLon, refLat);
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
    for (const auto& p : PointsInAllZones()) {
        SCOPED_TRACE(testing::Message() << "zone " << p.zone << ": " << p.lon << " " << p.lat);
        ASSERT_EQ(GKZoneFromLon(p.lon), p.zone);
        const bool north = GKNorthFromLat(p.lat);
        double refX, refY;
        reference::GaussKruger(p.zone, north, p.lon, p.lat, refX, refY);

        double x = 0, y = 0;
        ASSERT_TRUE(SK42ToGK(p.lon, p.lat, x, y));
        EXPECT_NEAR(x, refX, kMillimetre);
        EXPECT_NEAR(y, refY, kMillimetre);
        EXPECT_GT(x, p.zone * 1000000.0);
        EXPECT_LT(x, (p.zone + 1) * 1000000.0);
        if (north)
            EXPECT_GT(y, 0);
        else
            EXPECT_LT(y, 10000000);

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
