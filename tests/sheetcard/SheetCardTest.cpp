// The sheet card against the sheet unit's corners, GeographicLib's exact transverse
// Mercator and PROJ's own factors of the plane, computed here on their own.
#include <gtest/gtest.h>
#include <proj.h>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <cmath>
#include <string>

#include "GeodesyReference.h"
#include "SheetCard.h"
#include "Tolerances.h"

namespace {

// The meridian convergence by PROJ's own factors of a plane definition, degrees.
double ProjConvergence(const std::string& planeDef, double lon, double lat) {
    PJ* projection = proj_create(PJ_DEFAULT_CTX, planeDef.c_str());
    const PJ_FACTORS factors =
        proj_factors(projection, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
    proj_destroy(projection);
    return proj_todeg(factors.meridian_convergence);
}

// The convergence is found from two projected points on the meridian.
constexpr double kConvergenceDegrees = 1e-8;

// The exact transverse Mercator of a system's ellipsoid in a zone: false easting with the
// zone digits, false northing 10,000 km south of the equator.
struct TReferencePlane {
    double a, f, centralMeridian, falseEasting;
    bool north;

    TGridPoint Forward(double lon, double lat, double* gamma = nullptr) const {
        const GeographicLib::TransverseMercatorExact tm(a, f, 1);
        double x, y, convergence, k;
        tm.Forward(centralMeridian, lat, lon, x, y, convergence, k);
        if (gamma) *gamma = convergence;
        return {y + (north ? 0 : 10000000), x + falseEasting};
    }
};

TReferencePlane KrassowskyZone(int zone, bool north) {
    return {reference::kKrassA, reference::kKrassF, reference::CentralMeridian(zone),
            zone * 1e6 + 500000, north};
}

TConvertedPoint Sk42Point(double lat, double lon, int zone, bool north = true) {
    TConvertedPoint point;
    point.lat = lat;
    point.lon = lon;
    point.zone = zone;
    point.north = north;
    return point;
}

void ExpectNear(TGridPoint expected, TGridPoint actual, const std::string& what) {
    EXPECT_NEAR(expected.northing, actual.northing, kMillimetre) << what;
    EXPECT_NEAR(expected.easting, actual.easting, kMillimetre) << what;
}

// Every number of a card against the references: the sheet's corners from its name, each
// projected on its own, the point, its convergence, and its place on the paper.
void ExpectCardMatches(const TSheetCard& card, const TReferencePlane& plane) {
    TSheetBounds bounds;
    std::string reason;
    ASSERT_TRUE(SheetBoundsFromName(card.sheet, bounds, reason)) << reason;
    EXPECT_EQ(card.sheet, SheetName(card.point.lat, card.point.lon, card.scale));
    const double lons[4] = {bounds.west, bounds.west, bounds.east, bounds.east};
    const double lats[4] = {bounds.south, bounds.north, bounds.north, bounds.south};
    for (int corner = 0; corner < 4; ++corner)
        ExpectNear(plane.Forward(lons[corner], lats[corner]), card.corners[corner],
                   "corner " + std::to_string(corner));
    double gamma;
    ExpectNear(plane.Forward(card.point.lon, card.point.lat, &gamma), card.plane, "point");
    EXPECT_NEAR(gamma, card.convergence, kConvergenceDegrees);
    const TConvertedPoint& p = card.point;
    EXPECT_NEAR(ProjConvergence(StatePlaneDef(p.system, p.zone, p.width, p.north), p.lon, p.lat),
                card.convergence, kConvergenceDegrees);

    // The paper: the south-west corner at 0, the south-east one on the east axis at the
    // edge's length, the north-west one at the west edge's length from the corner.
    const double denominator = SheetScaleDenominator(card.scale);
    const auto mm = [&](TGridPoint a, TGridPoint b) {
        return std::hypot(a.northing - b.northing, a.easting - b.easting) * 1000 / denominator;
    };
    const TPaperPoint southWest = PaperPoint(card, card.corners[0]);
    const TPaperPoint southEast = PaperPoint(card, card.corners[3]);
    const TPaperPoint northWest = PaperPoint(card, card.corners[1]);
    EXPECT_NEAR(southWest.east, 0, 1e-9);
    EXPECT_NEAR(southWest.north, 0, 1e-9);
    EXPECT_NEAR(southEast.east, mm(card.corners[3], card.corners[0]), 1e-6);
    EXPECT_NEAR(southEast.north, 0, 1e-6);
    EXPECT_NEAR(std::hypot(northWest.east, northWest.north), mm(card.corners[1], card.corners[0]),
                1e-6);
    const TPaperPoint at = PaperPoint(card, card.plane);
    EXPECT_NEAR(std::hypot(at.east, at.north), mm(card.plane, card.corners[0]), 1e-6);
    EXPECT_GT(at.north, 0);
    EXPECT_GT(at.east, 0);
}

// Moscow's SK-42 point: 6181.69 km north, 7413.46 km east in zone 7.
constexpr double kMoscowLat = 55.74996354, kMoscowLon = 37.62187323;

TEST(SheetCard, MoscowAtTheScalesOfItsPublishedExamples) {
    struct Case {
        TSheetScale scale;
        const char* sheet;
        double spacing, south, west;
    };
    const Case cases[] = {
        {TSheetScale::S100k, "N-37-4", 2000, 6180000, 7412000},
        {TSheetScale::S50k, "N-37-4-В", 1000, 6181000, 7413000},
        {TSheetScale::S10k, "N-37-4-В-в-2", 1000, 6181000, 7413000},
        {TSheetScale::S2k, "N-37-4-(196-в)", 200, 6181600, 7413400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(kMoscowLat, kMoscowLon, 7), c.scale, card, reason))
            << reason;
        EXPECT_EQ(card.sheet, c.sheet);
        ExpectCardMatches(card, KrassowskyZone(7, true));
        ASSERT_TRUE(card.square);
        EXPECT_EQ(card.square->spacing, c.spacing);
        EXPECT_EQ(card.square->south, c.south);
        EXPECT_EQ(card.square->west, c.west);
        // Moscow's sheets lie within 2 degrees of zone 7's western edge (36 degrees).
        ASSERT_TRUE(card.neighbour);
        EXPECT_EQ(card.neighbour->zone, 6);
    }
}

TEST(SheetCard, ScalesThatPrintNoGridHaveNoSquare) {
    for (TSheetScale scale : {TSheetScale::S1m, TSheetScale::S500k, TSheetScale::S200k}) {
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(kMoscowLat, kMoscowLon, 7), scale, card, reason));
        EXPECT_FALSE(card.square) << card.sheet;
        ExpectCardMatches(card, KrassowskyZone(7, true));
    }
}

TEST(SheetCard, JoinedSheetsInTheNorthAndSheetsInTheSouth) {
    struct Case {
        double lat, lon;
        int zone;
        bool north;
        TSheetScale scale;
        const char* sheet;
    };
    const Case cases[] = {
        {77.3, 61.2, 11, true, TSheetScale::S100k, "T-41-97,98,99,100"},
        {69.35, 88.2, 15, true, TSheetScale::S50k, "R-45-93-В,Г"},
        {-33.86, 151.21, 26, false, TSheetScale::S100k, "I-56-63 (Ю.П.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(c.lat, c.lon, c.zone, c.north), c.scale, card, reason))
            << reason;
        EXPECT_EQ(card.sheet, c.sheet);
        ExpectCardMatches(card, KrassowskyZone(c.zone, c.north));
    }
}

// Sheets within 2 degrees of a 6-degree zone's edge print the grid of the zone beside it;
// those nearer the middle do not.
TEST(SheetCard, SheetsBesideAZoneEdgeCarryTheNeighbourGrid) {
    struct Case {
        double lon;
        int neighbour;  // 0 for none
    };
    const Case cases[] = {{41.8, 8}, {40.01, 8}, {39.9, 0}, {36.2, 6}, {37.99, 6}, {38.1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(55.75, c.lon, 7), TSheetScale::S100k, card, reason));
        ASSERT_EQ(card.neighbour.has_value(), c.neighbour != 0);
        if (!card.neighbour) continue;
        EXPECT_EQ(card.neighbour->zone, c.neighbour);
        ExpectNear(KrassowskyZone(c.neighbour, true).Forward(c.lon, 55.75), card.neighbour->point,
                   "neighbour");
        EXPECT_EQ(card.neighbour->square.south,
                  std::floor(card.neighbour->point.northing / 2000) * 2000);
    }
}

TEST(SheetCard, OtherSystemsAndThreeDegreeZones) {
    TConvertedPoint point;
    point.system = TStateSystem::Gsk2011;
    point.width = TZoneWidth::Three;
    point.lat = 55.7512;
    point.lon = 37.62;
    point.zone = 13;
    TSheetCard card;
    std::string reason;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S5k, card, reason)) << reason;
    ExpectCardMatches(card, {6378136.5, 1 / 298.2564151, 39, 13 * 1e6 + 250000, true});
    EXPECT_FALSE(card.neighbour);
}

TEST(SheetCard, RefusesThePolarCap) {
    TSheetCard card;
    std::string reason;
    EXPECT_FALSE(MakeSheetCard(Sk42Point(89, 37, 7), TSheetScale::S1m, card, reason));
    EXPECT_EQ(reason, "No sheet at this scale has a frame for the point");
    EXPECT_FALSE(MakeSheetCard(Sk42Point(89, 37, 7), TSheetScale::S100k, card, reason));
}

}  // namespace
