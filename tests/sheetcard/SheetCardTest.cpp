// The sheet card against sheets worked out here from the map sheet rules, GeographicLib's
// exact transverse Mercator and PROJ's own factors of the plane, computed here on their own.
#include <gtest/gtest.h>
#include <proj.h>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <cmath>
#include <cstdio>
#include <string>

#include "GeodesyReference.h"
#include "ProjDatabase.h"
#include "SheetCard.h"
#include "TestSystems.h"
#include "Tolerances.h"

namespace {

// The meridian convergence by PROJ's own factors of a plane definition, degrees.
double ProjConvergence(const std::string& planeDef, double lon, double lat) {
    PJ* projection = proj_create(PJ_DEFAULT_CTX, planeDef.c_str());
    EXPECT_TRUE(projection) << planeDef;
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

    // The same plane as PROJ's transverse Mercator.
    std::string ProjDefinition() const {
        char text[200];
        std::snprintf(text, sizeof text,
                      "+proj=tmerc +lat_0=0 +lon_0=%.17g +k=1 +x_0=%.17g +y_0=%d +a=%.17g "
                      "+f=%.17g +units=m +no_defs",
                      centralMeridian, falseEasting, north ? 0 : 10000000, a, f);
        return text;
    }
};

// A sheet as the rules make it: 1:1,000,000 rows of 4 degrees lettered A..V from the
// equator and columns of 6 degrees from 180 W; 1:500,000 a quarter of it (А-Г),
// 1:200,000 a 6 x 6th (I-XXXVI), 1:100,000 a 12 x 12th (1-144, 20' by 30'); 1:50,000 a
// quarter of that (А-Г), 1:25,000 a quarter again (а-г), 1:10,000 once more (1-4); the
// plans 1:5,000 a 16 x 16th of the 1:100,000 sheet (1'15" by 1'52.5", in parentheses),
// 1:2,000 a 3 x 3rd of that (а-и). Numbered row by row from the north-west corner; from
// 60 degrees two sheets are joined in longitude, from 76 four.
struct TExpectedSheet {
    const char* name;
    double south, west, north, east;
};

constexpr TExpectedSheet Sheet(const char* name, double south, double west, double north,
                               double east) {
    return {name, south, west, north, east};
}

// Degrees from degrees, minutes and seconds.
constexpr double Dms(double degrees, double minutes = 0, double seconds = 0) {
    return degrees + minutes / 60 + seconds / 3600;
}

// The denominators of the scales, 1:1,000,000 to 1:2,000.
int Denominator(TSheetScale scale) {
    constexpr int kDenominators[] = {1000000, 500000, 200000, 100000, 50000,
                                     25000,   10000,  5000,   2000};
    return kDenominators[static_cast<int>(scale)];
}

// Bounds are compared to a millionth of a second of arc.
constexpr double kBoundsDegrees = 1e-6 / 3600;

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

// Every number of a card against the references: the sheet's name and corners as worked
// out from the rules, each corner projected on its own, the point, its convergence, and
// its place on the paper.
void ExpectCardMatches(const TSheetCard& card, const TReferencePlane& plane,
                       const TExpectedSheet& sheet) {
    EXPECT_EQ(card.sheet, sheet.name);
    EXPECT_NEAR(card.bounds.south, sheet.south, kBoundsDegrees);
    EXPECT_NEAR(card.bounds.west, sheet.west, kBoundsDegrees);
    EXPECT_NEAR(card.bounds.north, sheet.north, kBoundsDegrees);
    EXPECT_NEAR(card.bounds.east, sheet.east, kBoundsDegrees);
    const double lons[4] = {sheet.west, sheet.west, sheet.east, sheet.east};
    const double lats[4] = {sheet.south, sheet.north, sheet.north, sheet.south};
    TGridPoint corners[4];
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner] = plane.Forward(lons[corner], lats[corner]);
        ExpectNear(corners[corner], card.corners[corner], "corner " + std::to_string(corner));
    }
    double gamma;
    const TGridPoint point = plane.Forward(card.point.lon, card.point.lat, &gamma);
    ExpectNear(point, card.plane, "point");
    EXPECT_NEAR(gamma, card.convergence, kConvergenceDegrees);
    EXPECT_NEAR(ProjConvergence(plane.ProjDefinition(), card.point.lon, card.point.lat),
                card.convergence, kConvergenceDegrees);

    // The paper: the south-west corner at 0, the south-east one on the east axis at the
    // edge's length, the north-west one at the west edge's length from the corner.
    const double denominator = Denominator(card.scale);
    const auto mm = [&](TGridPoint a, TGridPoint b) {
        return std::hypot(a.northing - b.northing, a.easting - b.easting) * 1000 / denominator;
    };
    const TPaperPoint southWest = PaperPoint(card, card.corners[0]);
    const TPaperPoint southEast = PaperPoint(card, card.corners[3]);
    const TPaperPoint northWest = PaperPoint(card, card.corners[1]);
    EXPECT_NEAR(southWest.east, 0, 1e-9);
    EXPECT_NEAR(southWest.north, 0, 1e-9);
    EXPECT_NEAR(southEast.east, mm(corners[3], corners[0]), 1e-6);
    EXPECT_NEAR(southEast.north, 0, 1e-6);
    EXPECT_NEAR(std::hypot(northWest.east, northWest.north), mm(corners[1], corners[0]), 1e-6);
    const TPaperPoint at = PaperPoint(card, card.plane);
    EXPECT_NEAR(std::hypot(at.east, at.north), mm(point, corners[0]), 1e-6);
    EXPECT_GT(at.north, 0);
    EXPECT_GT(at.east, 0);
}

// Moscow's SK-42 point: 6181.69 km north, 7413.46 km east in zone 7. Its 1:1,000,000
// sheet is N-37 (row 14 of 4 degrees, 52-56 N; column 37, 36-42 E); of the 1:100,000
// sheets of N-37 it lies in row 1, column 4: N-37-4, 55°40'-56° N, 37°30'-38° E. It lies
// 0.13" south of 55°45' and 11.2" west of 37°37'30", so on the south-west sheet of each
// quarter that has those lines for its middle.
constexpr double kMoscowLat = 55.74996354, kMoscowLon = 37.62187323;

TEST(SheetCard, MoscowAtTheScalesOfItsPublishedExamples) {
    struct Case {
        TSheetScale scale;
        TExpectedSheet sheet;
        double spacing, south, west;
    };
    const Case cases[] = {
        {TSheetScale::S100k, Sheet("N-37-4", Dms(55, 40), Dms(37, 30), Dms(56), Dms(38)), 2000,
         6180000, 7412000},
        // The south-west quarter of N-37-4.
        {TSheetScale::S50k, Sheet("N-37-4-В", Dms(55, 40), Dms(37, 30), Dms(55, 50), Dms(37, 45)),
         1000, 6181000, 7413000},
        // Of N-37-4-В the south-west quarter в, 55°40'-55°45', 37°30'-37°37'30"; of that the
        // north-east quarter 2.
        {TSheetScale::S10k,
         Sheet("N-37-4-В-в-2", Dms(55, 42, 30), Dms(37, 33, 45), Dms(55, 45), Dms(37, 37, 30)),
         1000, 6181000, 7413000},
        // 15.0022' south of 56° is row 13 of the 1'15" rows, 7.3124' east of 37°30' column 4
        // of the 1'52.5" columns: plan 12 * 16 + 4 = 196, 55°43'45"-55°45',
        // 37°35'37.5"-37°37'30"; of its 25" by 37.5" ninths the top row's third, в.
        {TSheetScale::S2k,
         Sheet("N-37-4-(196-в)", Dms(55, 44, 35), Dms(37, 36, 52.5), Dms(55, 45), Dms(37, 37, 30)),
         200, 6181600, 7413400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.name);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(kMoscowLat, kMoscowLon, 7), c.scale, card, reason))
            << reason;
        ExpectCardMatches(card, KrassowskyZone(7, true), c.sheet);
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
    const struct {
        TSheetScale scale;
        TExpectedSheet sheet;
    } cases[] = {
        {TSheetScale::S1m, Sheet("N-37", Dms(52), Dms(36), Dms(56), Dms(42))},
        // The north-west quarter, 2 by 3 degrees.
        {TSheetScale::S500k, Sheet("N-37-А", Dms(54), Dms(36), Dms(56), Dms(39))},
        // 40' by 1 degree: the first row, the second column.
        {TSheetScale::S200k, Sheet("N-37-II", Dms(55, 20), Dms(37), Dms(56), Dms(38))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet.name);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(kMoscowLat, kMoscowLon, 7), c.scale, card, reason));
        EXPECT_FALSE(card.square) << card.sheet;
        ExpectCardMatches(card, KrassowskyZone(7, true), c.sheet);
    }
}

TEST(SheetCard, JoinedSheetsInTheNorthAndSheetsInTheSouth) {
    struct Case {
        double lat, lon;
        int zone;
        bool north;
        TSheetScale scale;
        TExpectedSheet sheet;
    };
    const Case cases[] = {
        // T (76-80 N), column 41 (60-66 E); 2.7 degrees south of 80° is row 9, 1.2 east of
        // 60° column 3: sheet 99, joined with the others of its four, 97 to 100.
        {77.3, 61.2, 11, true, TSheetScale::S100k,
         Sheet("T-41-97,98,99,100", Dms(77), Dms(60), Dms(77, 20), Dms(62))},
        // R (68-72 N), column 45 (84-90 E); row 8, column 9: sheet 93, 69°20'-69°40',
        // 88°-88°30'; its southern half, В and Г joined.
        {69.35, 88.2, 15, true, TSheetScale::S50k,
         Sheet("R-45-93-В,Г", Dms(69, 20), Dms(88), Dms(69, 30), Dms(88, 30))},
        // I (32-36 S), column 56 (150-156 E); 1.86 degrees south of 32° S is row 6, 1.21
        // east of 150° column 3: sheet 63.
        {-33.86, 151.21, 26, false, TSheetScale::S100k,
         Sheet("I-56-63 (Ю.П.)", -Dms(34), Dms(151), -Dms(33, 40), Dms(151, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.name);
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(c.lat, c.lon, c.zone, c.north), c.scale, card, reason))
            << reason;
        ExpectCardMatches(card, KrassowskyZone(c.zone, c.north), c.sheet);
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
        const TGridPoint there = KrassowskyZone(c.neighbour, true).Forward(c.lon, 55.75);
        ExpectNear(there, card.neighbour->point, "neighbour");
        EXPECT_EQ(card.neighbour->square.south, std::floor(there.northing / 2000) * 2000);
    }
}

// SK-42 points through PROJ's own EPSG systems: Pulkovo 1942 geodetic (EPSG 4284) and its
// Gauss-Kruger zones (EPSG 28400 + zone), the first axis the longitude or easting.
TGridPoint EpsgTransform(int source, int target, double first, double second) {
    const std::string from = "EPSG:" + std::to_string(source);
    const std::string to = "EPSG:" + std::to_string(target);
    UseProjDatabase(PJ_DEFAULT_CTX);
    PJ* raw = proj_create_crs_to_crs(PJ_DEFAULT_CTX, from.c_str(), to.c_str(), nullptr);
    EXPECT_TRUE(raw) << from << " to " << to;
    PJ* transform = proj_normalize_for_visualization(PJ_DEFAULT_CTX, raw);
    proj_destroy(raw);
    const PJ_COORD result = proj_trans(transform, PJ_FWD, proj_coord(first, second, 0, 0));
    proj_destroy(transform);
    return {result.xy.y, result.xy.x};
}

constexpr int kPulkovo1942 = 4284, kPulkovo1942Zones = 28400;

// Near a zone's edge a point shown in one zone may lie on a sheet of the other: the sheet
// prints its own zone's grid, and the zone the point was shown in is the neighbour.
TEST(SheetCard, TheSheetsOwnZoneGivesTheSquareAndThePointsZoneIsTheNeighbour) {
    // X 7738727.376, Y 6126021.531 in zone 7 lies 3.74 degrees east of 39 E, at 55°16' N:
    // row 3, column 2 of N-38 (52-56 N, 42-48 E), sheet 26 (55°-55°20', 42°30'-43°), which
    // lies in zone 8 and within 2 degrees of its western edge.
    const TGridPoint typed{6126021.531, 7738727.376};
    TConvertedPoint point = Sk42Point(0, 0, 7);
    const GeographicLib::TransverseMercatorExact tm(reference::kKrassA, reference::kKrassF, 1);
    tm.Reverse(reference::CentralMeridian(7), typed.easting - 7500000, typed.northing, point.lat,
               point.lon);
    TSheetCard card;
    std::string reason;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S100k, card, reason)) << reason;
    EXPECT_EQ(card.zone, 8);
    ExpectCardMatches(card, KrassowskyZone(8, true),
                      Sheet("N-38-26", Dms(55), Dms(42, 30), Dms(55, 20), Dms(43)));
    const TGridPoint inEight =
        EpsgTransform(kPulkovo1942Zones + 7, kPulkovo1942Zones + 8, typed.easting, typed.northing);
    ExpectNear(inEight, card.plane, "EPSG's zone 8");
    ASSERT_TRUE(card.square);
    EXPECT_EQ(card.square->south, std::floor(inEight.northing / 2000) * 2000);
    EXPECT_EQ(card.square->west, std::floor(inEight.easting / 2000) * 2000);
    ASSERT_TRUE(card.neighbour);
    EXPECT_EQ(card.neighbour->zone, 7);
    ExpectNear(typed, card.neighbour->point, "typed in zone 7");
    EXPECT_EQ(card.neighbour->square.south, 6126000);
    EXPECT_EQ(card.neighbour->square.west, 7738000);

    // The same point shown in zone 8 gives the same card.
    TSheetCard shownInEight;
    point.zone = 8;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S100k, shownInEight, reason)) << reason;
    EXPECT_EQ(shownInEight.zone, 8);
    ExpectNear(card.plane, shownInEight.plane, "shown in zone 8");
    ASSERT_TRUE(shownInEight.neighbour);
    EXPECT_EQ(shownInEight.neighbour->zone, 7);

    // Away from a zone's edge the sheet's zone is the point's: Moscow (1.6 degrees inside
    // zone 7, beside zone 6) and a point near the central meridian (beside neither).
    const struct {
        double lat, lon;
        int neighbour;  // 0 for none
    } inside[] = {{kMoscowLat, kMoscowLon, 6}, {55.75, 39.2, 0}};
    for (const auto& c : inside) {
        SCOPED_TRACE(c.lon);
        TSheetCard inSeven;
        ASSERT_TRUE(MakeSheetCard(Sk42Point(c.lat, c.lon, 7), TSheetScale::S100k, inSeven, reason))
            << reason;
        EXPECT_EQ(inSeven.zone, 7);
        ExpectNear(EpsgTransform(kPulkovo1942, kPulkovo1942Zones + 7, c.lon, c.lat), inSeven.plane,
                   "EPSG's zone 7");
        ASSERT_EQ(inSeven.neighbour.has_value(), c.neighbour != 0);
        if (inSeven.neighbour) {
            EXPECT_EQ(inSeven.neighbour->zone, c.neighbour);
        }
    }
}

// 3-degree zones: a 1:100,000 sheet lies in one zone, a 1:200,000 one (a degree wide) may
// lie across two and keeps the zone the point was shown in.
TEST(SheetCard, ThreeDegreeSheetsTakeTheirOwnZone) {
    struct Case {
        double lon;
        int shown;
        TSheetScale scale;
        int zone, neighbour;  // 0 for none
    };
    const Case cases[] = {
        // 40.6 E: zone 14 (40.5-43.5), shown in 13 (37.5-40.5) whose plane reaches 41.
        {40.6, 13, TSheetScale::S100k, 14, 13},
        {40.6, 14, TSheetScale::S100k, 14, 0},
        {39.2, 13, TSheetScale::S100k, 13, 0},
        // N-37-XII spans 41-42 E, all in zone 14; 1:200,000 prints no grid to neighbour.
        {41.2, 13, TSheetScale::S200k, 14, 0},
        // N-37-XI spans 40-41 E, across 40.5.
        {40.6, 13, TSheetScale::S200k, 13, 0},
        {40.6, 14, TSheetScale::S200k, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lon) + " shown in " + std::to_string(c.shown));
        TConvertedPoint point = Sk42Point(55.75, c.lon, c.shown);
        point.width = TZoneWidth::Three;
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(point, c.scale, card, reason)) << reason;
        EXPECT_EQ(card.zone, c.zone);
        const TReferencePlane plane{reference::kKrassA, reference::kKrassF, 3.0 * c.zone,
                                    c.zone * 1e6 + 500000, true};
        ExpectNear(plane.Forward(c.lon, 55.75), card.plane, "point");
        ExpectNear(plane.Forward(card.bounds.west, card.bounds.south), card.corners[0], "corner");
        ASSERT_EQ(card.neighbour.has_value(), c.neighbour != 0);
        if (card.neighbour) {
            EXPECT_EQ(card.neighbour->zone, c.neighbour);
        }
    }
}

TEST(SheetCard, OtherSystemsAndThreeDegreeZones) {
    TConvertedPoint point;
    point.system = Sys("gsk2011");
    point.width = TZoneWidth::Three;
    point.lat = 55.7512;
    point.lon = 37.62;
    point.zone = 13;
    TSheetCard card;
    std::string reason;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S5k, card, reason)) << reason;
    // 14.928' south of 56° is row 12 of the plans of N-37-4, 7.2' east of 37°30' column 4:
    // plan 11 * 16 + 4 = 180.
    ExpectCardMatches(
        card, {6378136.5, 1 / 298.2564151, 39, 13 * 1e6 + 250000, true},
        {"N-37-4-(180)", Dms(55, 45), Dms(37, 35, 37.5), Dms(55, 46, 15), Dms(37, 37, 30)});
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
