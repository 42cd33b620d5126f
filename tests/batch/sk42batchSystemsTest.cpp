// sk42batch between the state systems: the columns of --to, the zone widths and their
// rules, the reasons that name the system, and one point along the whole chain against
// EPSG's operations in PROJ's database.
#include <gtest/gtest.h>
#include <proj.h>

#include <GeographicLib/Geocentric.hpp>
#include <algorithm>
#include <array>
#include <cmath>

#include "BatchProgram.h"
#include "Tolerances.h"

namespace {

// Moscow in the SK-42 plane, 6-degree zone 7, as the window writes it.
const std::string kMoscowPlane = "7413462.15787252;6181692.68887350\n";

struct SystemsCase {
    std::string what;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::vector<std::string> rows;  // whole, when given
    std::string err = {};
};

const SystemsCase kSystemsCases[] = {
    {"without --to, the window's columns as they always were",
     {"--from", "wgs84"}, "55.75;37.62\n", 0,
     {"line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status",
      "1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350;ok"}},
    {"--to sk42,sk42-gk gives the same numbers under names that carry the zone width",
     {"--from", "wgs84", "--to", "sk42,sk42-gk"}, "55.75;37.62\n", 0,
     {"line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;sk42_gk6_zone;sk42_gk6_north;sk42_gk6_easting;"
      "sk42_gk6_northing;status",
      "1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350;ok"}},
    {"the SK-42 plane of Moscow in GSK-2011's 6-degree plane",
     {"--from", "gk", "--to", "gsk2011-gk"}, kMoscowPlane, 0,
     {"line;wgs84_lat;wgs84_lon;gsk2011_gk6_zone;gsk2011_gk6_north;gsk2011_gk6_easting;"
      "gsk2011_gk6_northing;status",
      "1;55.75000000;37.62000000;7;1;7413346.20093774;6181591.06730335;ok"}},
    {"and in its 3-degree plane, zone 13, whose false easting is 250,000 m",
     {"--from", "gk", "--to", "gsk2011-gk", "--zone-width", "3"},
     "13413462.15787252;6181692.68887350\n", 0,
     {"line;wgs84_lat;wgs84_lon;gsk2011_gk3_zone;gsk2011_gk3_north;gsk2011_gk3_easting;"
      "gsk2011_gk3_northing;status",
      "1;55.75000000;37.62000000;13;1;13163346.20093774;6181591.06730335;ok"}},
    {"the width is the user's: the same digits in 3-degree zone 7 lie 18 degrees west",
     {"--from", "gk", "--zone-width", "3", "--to", "sk42"}, kMoscowPlane, 0,
     {"line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;status",
      "1;55.74967080;19.61980643;55.74996354;19.62187323;ok"}},
    {"and 2 degrees from a 3-degree zone's meridian is as far as a plane point may lie",
     {"--from", "gk", "--zone-width", "3"}, "7200000;6181692\n", 1, {},
     "outside zone 7: are easting and northing swapped?"},
    {"an SK-42 3-degree easting in GSK-2011's 3-degree plane: the false eastings named",
     {"--from", "gsk2011-gk", "--zone-width", "3"}, "13413462.15787252;6181692.68887350\n", 1,
     {}, "gsk2011-gk outside zone 13: its 3-degree zones have 250000 on the central meridian, "
         "not 500000"},
    {"the zone digits must match, and the reason names the system",
     {"--from", "gsk2011-gk", "--zone", "8"}, "7413346.20093774;6181591.06730335\n", 1,
     {}, "gsk2011-gk easting is in zone 7, not 8"},
    {"3-degree zones go to 120",
     {"--from", "wgs84", "--zone-width", "3", "--zone", "121"}, "", 2, {},
     "--zone: 1 to 120 in zones of this width"},
    {"a forced zone far from the point names the system it failed in",
     {"--from", "wgs84", "--to", "sk95,sk95-gk", "--zone", "9"}, "55.75;37.62\n", 1,
     {}, "sk95-gk: outside zone 9"},
    {"a system twice",
     {"--from", "wgs84", "--to", "gk,gk"}, "", 2, {}, "--to: a comma list of different"},
    {"also under its two words",
     {"--from", "wgs84", "--to", "gk,sk42-gk"}, "", 2, {}, "--to: a comma list of different"},
    {"the SK-42 columns of old in 3-degree zones say so",
     {"--from", "sk42-gk", "--zone-width", "3"}, "13413462.15787252;6181692.68887350\n", 0,
     {"line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;sk42_gk3_zone;sk42_gk3_north;sk42_gk3_easting;"
      "sk42_gk3_northing;status",
      "1;55.75000000;37.62000000;55.74996354;37.62187323;13;1;13413462.15787252;"
      "6181692.68887350;ok"}},
    {"the sidecars know only the window's systems",
     {"--from", "wgs84", "--to", "gsk2011", "--sidecars", "-o", "x.csv"}, "", 2, {},
     "--sidecars: only with the SK-42 columns"},
};

TEST_F(Sk42Batch, BetweenTheStateSystems) {
    for (const auto& c : kSystemsCases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = Program(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (!c.rows.empty()) {
            EXPECT_EQ(run.Rows(), c.rows);
        }
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// GDAL's SQL (and so QGIS's filters and any database) takes every column name as it
// stands, unquoted: a hyphen would read as a minus.
TEST_F(Sk42Batch, GdalSelectsEveryColumnByItsNameAsItStands) {
    const std::string geojson = (folder_ / "out.geojson").string();
    const ProgramRun written =
        Program({"--from", "wgs84", "--zone-width", "3", "--to", "gsk2011-gk,pz90.11,gk",
                 "--sheets", "100k", "--format", "geojson", "-o", geojson,
                 File("p", "55.75;37.62\n")});
    ASSERT_EQ(written.status, 0) << written.err;
    Setup gdal;
    gdal.program = OGRINFO_PATH;
    const ProgramRun read = Program(
        {"-ro", "-q", geojson, "-sql",
         "SELECT gsk2011_gk3_zone, gsk2011_gk3_easting, pz9011_lat, sk42_gk3_northing, "
         "gsk2011_sheet_100k FROM out WHERE gsk2011_gk3_north = 1"},
        gdal);
    ASSERT_EQ(read.status, 0) << read.err;
    for (const char* field :
         {"gsk2011_gk3_zone (Integer) = 13", "gsk2011_gk3_easting (Real) = 13163346.2433672",
          "pz9011_lat (Real) = 55.75000048", "sk42_gk3_northing (Real) = 6181692.6888735",
          "gsk2011_sheet_100k (String) = N-37-4"})
        EXPECT_NE(read.out.find(field), std::string::npos) << field << "\n" << read.out;
}

// Every system's rows read back to the point they came from: the geodetic systems and
// the planes in both widths, in both hemispheres.
// Eight decimals of a degree written twice (the system's numbers, then WGS84's): each
// coordinate within 5e-9 degree of its value each time.
constexpr double kTwiceWrittenDegree = 2 * 5e-9;
// The two-dimensional chain does not close on itself: each way leaves the height at the
// separation of the ellipsoids there, which the way back's rotations and scale turn
// sideways. Measured with PROJ's cct on the same pipelines at these points: SK-95 (83 m
// of separation at Sydney) 1.44e-8 degree of longitude (2.0 mm), 1.2e-8 in Chukotka
// (0.5 mm), 2e-9 at Moscow; GSK-2011 and PZ-90.11, whose ellipsoids lie within a metre of
// WGS84's there, below 1e-11 degree.
constexpr double kSk95RoundTripDegree = 1.5e-8, kWithinAMetreRoundTripDegree = 1e-10;

TEST_F(Sk42Batch, EverySystemReadsBackToItsPoint) {
    const std::string points = "55.75;37.62\n-33.868819;151.209295\n69.35;178.9\n";
    const struct {
        const char* to;
        const char* from;
        std::size_t first;  // the field of the first value
        double roundTrip;   // degrees, the two-dimensional chain's
    } systems[] = {{"sk95", "sk95", 3, kSk95RoundTripDegree},
                   {"gsk2011", "gsk2011", 3, kWithinAMetreRoundTripDegree},
                   {"pz90.11", "pz90.11", 3, kWithinAMetreRoundTripDegree},
                   {"sk95-gk", "sk95-gk", 5, kSk95RoundTripDegree},
                   {"gsk2011-gk", "gsk2011-gk", 5, kWithinAMetreRoundTripDegree}};
    for (const char* width : {"6", "3"})
        for (const auto& system : systems) {
            SCOPED_TRACE(std::string(system.to) + " " + width);
            const ProgramRun there = Program(
                {"--from", "wgs84", "--to", system.to, "--zone-width", width, File("p", points)});
            ASSERT_EQ(there.status, 0) << there.err;
            std::string back, south;
            for (std::size_t row = 1; row < there.Rows().size(); ++row) {
                const auto fields = Fields(there.Rows()[row]);
                (system.first == 5 && fields[4] == "0" ? south : back) +=
                    fields[system.first] + ";" + fields[system.first + 1] + "\n";
            }
            std::vector<std::string> arguments = {"--from", system.from, "--zone-width", width};
            const ProgramRun again = Program(arguments, back);
            ASSERT_EQ(again.status, 0) << again.err;
            std::vector<std::string> rows = again.Rows();
            if (system.first == 5) {
                arguments.push_back("--south");
                const ProgramRun southern = Program(arguments, south);
                ASSERT_EQ(southern.status, 0) << southern.err;
                rows.push_back(southern.Rows().at(1));
            }
            std::vector<std::array<double, 2>> wgs;
            for (const std::string& row : rows) {
                const auto fields = Fields(row);
                if (fields[0] != "line") wgs.push_back({std::stod(fields[1]), std::stod(fields[2])});
            }
            const std::vector<std::array<double, 2>> expected = {
                {55.75, 37.62}, {69.35, 178.9}, {-33.868819, 151.209295}};
            ASSERT_EQ(wgs.size(), 3u);
            for (const auto& point : expected)
                EXPECT_TRUE(std::any_of(wgs.begin(), wgs.end(), [&](const auto& read) {
                    const double tolerance = kTwiceWrittenDegree + system.roundTrip;
                    return std::fabs(read[0] - point[0]) <= tolerance &&
                           std::fabs(read[1] - point[1]) <= tolerance;
                })) << point[0];
        }
}

// Moscow's SK-42 plane point to GSK-2011's 3-degree plane along EPSG's own operations:
// the inverse of 28407, 15844 and 7704 to PZ-90.11, the parameters of 7705 backwards to
// GSK-2011, and 21213; sk42batch's row within a millimetre.
TEST_F(Sk42Batch, MoscowToGskPlaneIsEpsgsChain) {
    PJ_CONTEXT* context = proj_context_create();
    const auto create = [&](const std::string& text) { return proj_create(context, text.c_str()); };
    PJ* sk42Plane = create("+proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=7500000 +y_0=0 +ellps=krass");
    PJ* toPz90 = create("urn:ogc:def:coordinateOperation:EPSG::15844");
    PJ* toPz9011 = create("urn:ogc:def:coordinateOperation:EPSG::7704");
    PJ* gskPlane = create("+proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=13250000 +y_0=0 +ellps=GSK2011");
    // EPSG 7705's parameters as PROJ's database gives them (coordinate frame; mas, ppm).
    PJ* gskToPz9011 =
        create("+proj=helmert +x=0 +y=0.014 +z=-0.008 +rx=-0.000562 +ry=-0.000019 +rz=0.000053 "
               "+s=-0.0006 +convention=coordinate_frame");
    ASSERT_TRUE(sk42Plane && toPz90 && toPz9011 && gskPlane && gskToPz9011);
    PJ_COORD point = proj_trans(sk42Plane, PJ_INV, proj_coord(7413462.15787252, 6181692.68887350, 0, 0));
    point = proj_trans(toPz90, PJ_FWD,
                       proj_coord(proj_todeg(point.lp.phi), proj_todeg(point.lp.lam), 0, 0));
    const GeographicLib::Geocentric pz90(6378136, 1 / 298.257839303),
        gsk(6378136.5, 1 / 298.2564151);
    double x, y, z, lat, lon, h;
    pz90.Forward(point.v[0], point.v[1], 0, x, y, z);
    PJ_COORD xyz = proj_trans(toPz9011, PJ_FWD, proj_coord(x, y, z, 0));
    xyz = proj_trans(gskToPz9011, PJ_INV, xyz);
    gsk.Reverse(xyz.v[0], xyz.v[1], xyz.v[2], lat, lon, h);
    const PJ_COORD plane = proj_trans(gskPlane, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
    for (PJ* object : {sk42Plane, toPz90, toPz9011, gskPlane, gskToPz9011}) proj_destroy(object);
    proj_context_destroy(context);

    const ProgramRun run = Program(
        {"--from", "gk", "--to", "gsk2011-gk", "--zone-width", "3"}, "13413462.15787252;6181692.68887350\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto fields = Fields(run.Rows()[1]);
    EXPECT_NEAR(std::stod(fields[5]), plane.xy.x, kMillimetre);
    EXPECT_NEAR(std::stod(fields[6]), plane.xy.y, kMillimetre);
}

}  // namespace
