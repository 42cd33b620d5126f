#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Proj4.h"

namespace {

TEST(Proj4Definitions, FixedTextsStandAsWritten) {
    EXPECT_EQ(ProjDefWGS84, "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs");
    EXPECT_EQ(ProjDefWGS84.size(), 48u);
    EXPECT_EQ(ProjDefSK42,
              "+proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,-0.12 "
              "+no_defs");
    EXPECT_EQ(ProjDefSK42.size(), 83u);
    EXPECT_EQ(ProjDefGKFormat,
              "+proj=tmerc +lat_0=0 +lon_0=%d +k=1 +x_0=%d +y_0=%d +ellps=krass +units=m "
              "+no_defs");
    EXPECT_EQ(ProjDefGKFormat.size(), 82u);
}

struct ZoneCase {
    double lon;
    int32_t zone;
};

TEST(Proj4Definitions, ZoneFromLongitude) {
    const ZoneCase cases[] = {
        {0.0, 1},
        {-0.0, 1},
        {5.999, 1},
        {6.0, 2},
        {11.999999, 2},
        {37.62, 7},
        {174.0, 30},
        {179.9999, 30},
        {180.0, 31},
        {-180.0, 31},
        {-174.0001, 31},
        {-174.0, 32},
        {-168.0001, 32},
        {-6.0, 60},
        {-0.000001, 60},
        // Below 0 by less than 180 * 2^-64, lon + 180 rounds to 180 and still gives 60.
        {-1e-20, 60},
        {-std::numeric_limits<double>::denorm_min(), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(GKZoneFromLon(c.lon), c.zone);
    }
}

// The largest longitude below a zone's western border still lies in the zone before,
// however the division by 6 rounds; beyond 180 the count goes on.
TEST(Proj4Definitions, ALongitudeJustBelowAZoneBorderLiesInTheZoneBefore) {
    for (int border = 1; border <= 40; ++border) {
        const double lon = 6.0 * border;
        SCOPED_TRACE(lon);
        EXPECT_EQ(GKZoneFromLon(std::nextafter(lon, 0.0)), border);
        EXPECT_EQ(GKZoneFromLon(lon), border + 1);
    }
    const ZoneCase far[] = {{std::nextafter(1e6, 0.0), 166667}, {1e6, 166667}, {1e7, 1666667}};
    for (const auto& c : far) EXPECT_EQ(GKZoneFromLon(c.lon), c.zone) << c.lon;
}

TEST(Proj4Definitions, EveryLongitudeGivesAZoneOfTheList) {
    for (double lon = -180.0; lon <= 180.0; lon += 0.0625) {
        int32_t zone = GKZoneFromLon(lon);
        ASSERT_GE(zone, 1) << lon;
        ASSERT_LE(zone, 60) << lon;
        for (double near : {std::nextafter(lon, -1e9), std::nextafter(lon, 1e9)}) {
            if (near < -180.0 || near > 180.0) continue;
            ASSERT_GE(GKZoneFromLon(near), 1) << near;
            ASSERT_LE(GKZoneFromLon(near), 60) << near;
        }
    }
}

TEST(Proj4Definitions, HemisphereFromLatitude) {
    EXPECT_FALSE(GKNorthFromLat(0.0));
    EXPECT_FALSE(GKNorthFromLat(-0.0));
    EXPECT_FALSE(GKNorthFromLat(-33.5));
    EXPECT_TRUE(GKNorthFromLat(0.0000001));
    EXPECT_TRUE(GKNorthFromLat(55.75));
}

std::string GK(const char* lon0, const char* x0, const char* y0) {
    return std::string("+proj=tmerc +lat_0=0 +lon_0=") + lon0 + " +k=1 +x_0=" + x0 + " +y_0=" + y0 +
           " +ellps=krass +units=m +no_defs";
}

struct DefinitionCase {
    int32_t zone;
    bool north;
    std::string expected;
};

TEST(Proj4Definitions, GaussKrugerDefinitionOfAZone) {
    const DefinitionCase cases[] = {
        {1, true, GK("3", "1500000", "0")},
        {7, true, GK("39", "7500000", "0")},
        {30, false, GK("177", "30500000", "10000000")},
        {31, true, GK("-177", "31500000", "0")},
        {31, false, GK("-177", "31500000", "10000000")},
        {60, false, GK("-3", "60500000", "10000000")},
        {0, true, GK("-3", "500000", "0")},  // no entry selected; the range is not tested
        {-1, true, GK("-9", "-500000", "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(MakeGKProjDef(c.zone, c.north), c.expected);
    }
}

struct PointDefinitionCase {
    double lon, lat;
    std::string expected;
};

TEST(Proj4Definitions, GaussKrugerDefinitionOfAPoint) {
    const PointDefinitionCase cases[] = {
        {0.0, 55.0, GK("3", "1500000", "0")},          {-0.000001, 55.0, GK("-3", "60500000", "0")},
        {180.0, 10.0, GK("-177", "31500000", "0")},    {-180.0, 10.0, GK("-177", "31500000", "0")},
        {6.0, 1.0, GK("9", "2500000", "0")},           {5.999, 1.0, GK("3", "1500000", "0")},
        {37.62, 0.0, GK("39", "7500000", "10000000")}, {37.62, 0.0000001, GK("39", "7500000", "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << " " << c.lat);
        EXPECT_EQ(GetGKProjDef(c.lon, c.lat), c.expected);
    }
}

}  // namespace
