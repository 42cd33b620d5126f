// sk42batch with heights: the height field by position or header name, GPX ele in and out,
// each system's height column, the approximate normal heights of EGM96 beside PROJ's own
// cct on the same grid, and a run that stops without the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BatchProgram.h"
#include "Tolerances.h"

namespace {

struct THeightCase {
    std::string what;
    std::string input;
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> rows;  // the whole output
};

// Moscow's WGS84 point in the columns of old, with the height of 150 m above the WGS84
// ellipsoid and that of its SK-42 point, which the shift carries in three dimensions.
const std::string kMoscow3d =
    "55.75000000;37.62000000;150.00000000;55.74996354;37.62187318;145.68693112;7;1;"
    "7413462.15491158;6181692.68922957";
// Without a height: the row as it has always been, no height made up.
const std::string kMoscow2d =
    "55.75000000;37.62000000;;55.74996354;37.62187323;;7;1;7413462.15787252;6181692.68887350";
const std::string kColumns3d =
    "wgs84_lat;wgs84_lon;wgs84_height;sk42_lat;sk42_lon;sk42_height;zone;north;gk_easting;"
    "gk_northing;status";

const std::vector<THeightCase> kCases = {
    {"the third field of --columns, an empty one or none at all no height",
     "55.75;37.62;150\n55.75;37.62;\n55.75;37.62\n",
     {"--from", "wgs84", "--columns", "1,2,3"},
     0,
     {"line;" + kColumns3d, "1;" + kMoscow3d + ";ok", "2;" + kMoscow2d + ";ok",
      "3;" + kMoscow2d + ";ok"}},
    {"a height that does not read fails its row",
     "55.75;37.62;150 m\n",
     {"--from", "wgs84", "--columns", "1,2,3"},
     1,
     {"line;" + kColumns3d, "1;;;;;;;;;;;height not read"}},
    {"a height no point can have fails its row, its numbers shown, and the others go on",
     "55.75;37.62;6181692.69\n55.75;37.62;150\n55.75;37.62;-1e7\n",
     {"--from", "wgs84", "--columns", "1,2,3"},
     1,
     {"line;" + kColumns3d,
      "1;55.75000000;37.62000000;6181692.69000000;;;;;;;;height outside -12 km to +100 km",
      "2;" + kMoscow3d + ";ok",
      "3;55.75000000;37.62000000;-10000000.00000000;;;;;;;;height outside -12 km to +100 km"}},
    {"a plane point's height no point can have",
     "7413462.15491158;6181692.68922957;100000.01\n",
     {"--from", "gk", "--columns", "1,2,3"},
     1,
     {"line;" + kColumns3d,
      "1;;;;;;;;;7413462.15491158;6181692.68922957;height outside -12 km to +100 km"}},
    {"the height by its header name, and not kept",
     "H;lat;lon;note\n150;55.75;37.62;a\n",
     {"--from", "wgs84", "--header", "--columns", "lat,lon,h", "--keep"},
     0,
     {"line;note;" + kColumns3d, "2;a;" + kMoscow3d + ";ok"}},
    {"a plane's system has its height after the plane columns",
     "7413462.15491158;6181692.68922957;145.68693112\n",
     {"--from", "gk", "--columns", "1,2,3", "--to", "sk95-gk"},
     0,
     {"line;wgs84_lat;wgs84_lon;wgs84_height;sk95_gk6_zone;sk95_gk6_north;sk95_gk6_easting;"
      "sk95_gk6_northing;sk95_height;status",
      "1;55.75000000;37.62000000;150.00002375;7;1;7413460.77440016;6181690.81918879;"
      "143.25753195;ok"}},
    {"one height column for a system of two outputs",
     "55.75;37.62;150\n",
     {"--from", "wgs84", "--columns", "1,2,3", "--to", "gsk2011-gk,gsk2011"},
     0,
     {"line;wgs84_lat;wgs84_lon;wgs84_height;gsk2011_gk6_zone;gsk2011_gk6_north;"
      "gsk2011_gk6_easting;gsk2011_gk6_northing;gsk2011_height;gsk2011_lat;gsk2011_lon;status",
      "1;55.75000000;37.62000000;150.00000000;7;1;7413346.24336525;6181590.37754303;"
      "150.54231047;55.75000136;37.62000279;ok"}},
    {"normal heights: the ellipsoidal ones and the normal one back",
     "55.75;37.62;135.5\n",
     {"--from", "wgs84", "--columns", "1,2,3", "--heights", "egm96", "--to", "sk42"},
     0,
     {"line;wgs84_lat;wgs84_lon;wgs84_height;sk42_lat;sk42_lon;sk42_height;"
      "normal_height_egm96;status",
      "1;55.75000000;37.62000000;149.95840771;55.74996354;37.62187318;145.64533882;"
      "135.50000000;ok"}},
    {"GPX ele is read as the height where heights are asked for",
     "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
     "<wpt lat=\"55.75\" lon=\"37.62\"><ele>150</ele></wpt><wpt lat=\"55.75\" lon=\"37.62\"/>"
     "</gpx>\n",
     {"--from", "gpx", "--heights", "ellipsoidal"},
     0,
     {"line;name;" + kColumns3d, "1;;" + kMoscow3d + ";ok", "1;;" + kMoscow2d + ";ok"}},
    {"and not otherwise",
     "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
     "<wpt lat=\"55.75\" lon=\"37.62\"><ele>150</ele></wpt></gpx>\n",
     {"--from", "gpx"},
     0,
     {"line;name;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status",
      "1;;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350;"
      "ok"}},
};

TEST_F(Sk42Batch, HeightsGoThroughAndHaveAColumnPerSystem) {
    for (const THeightCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(File("in", c.input));
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.Rows(), c.rows);
    }
}

// A waypoint's ele is its height of the input's kind; the metadata says which heights.
TEST_F(Sk42Batch, HeightsAreElevationsAndNamedInTheMetadata) {
    const std::string in = File("in", "55.75;37.62;135.5\n");
    const std::string ellipsoidal =
        Program({"--from", "wgs84", "--columns", "1,2,3", "--format", "gpx", in}).out;
    EXPECT_NE(ellipsoidal.find("<ele>135.50000000</ele>"), std::string::npos) << ellipsoidal;
    EXPECT_NE(ellipsoidal.find("heights above each system's ellipsoid"), std::string::npos);
    const std::string normal = Program({"--from", "wgs84", "--columns", "1,2,3", "--heights",
                                        "egm96", "--format", "gpx", "--to", "sk42", in})
                                   .out;
    EXPECT_NE(normal.find("<ele>135.50000000</ele>"), std::string::npos) << normal;
    EXPECT_NE(normal.find("<normal_height_egm96 xmlns="), std::string::npos) << normal;
    for (const char* format : {"gpx", "kml", "geojson"}) {
        SCOPED_TRACE(format);
        const std::string out = Program({"--from", "wgs84", "--columns", "1,2,3", "--heights",
                                         "egm96", "--format", format, in})
                                    .out;
        EXPECT_NE(out.find("EGM96, not the state quasigeoid"), std::string::npos) << out;
    }
    const std::string flat =
        Program({"--from", "wgs84", "--format", "geojson"}, "55.75;37.62\n").out;
    EXPECT_EQ(flat.find("height"), std::string::npos) << flat;
}

// PROJ's cct on the same grid, a second implementation of its interpolation: a normal
// height of 0 has the undulation as its WGS84 height.
TEST_F(Sk42Batch, Egm96UndulationsAreThoseOfProjsCct) {
    const double points[][2] = {{55.75, 37.62},  {-33.9, 18.4}, {27.99, 86.93},
                                {64.73, -179.9}, {4.1, 79.6},   {-89.95, 45.0}};
    std::string rows, lonLat;
    for (const auto& [lat, lon] : points) {
        rows += std::to_string(lat) + ";" + std::to_string(lon) + ";0\n";
        lonLat += std::to_string(lon) + " " + std::to_string(lat) + " 0\n";
    }
    const ProgramRun batch =
        Program({"--from", "wgs84", "--columns", "1,2,3", "--heights", "egm96", File("in", rows)});
    ASSERT_EQ(batch.status, 0) << batch.err;
    Setup setup;
    setup.program = "/usr/bin/cct";
    setup.input = lonLat;
    const ProgramRun cct =
        Program({"-d", "6", "+proj=vgridshift", "+grids=egm96_15.gtx", "+multiplier=1"}, setup);
    ASSERT_EQ(cct.status, 0) << cct.err;
    std::istringstream cctRows(cct.out);
    const std::vector<std::string> batchRows = batch.Rows();
    ASSERT_EQ(batchRows.size(), std::size(points) + 1);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(batchRows[i + 1]);
        double lon, lat, undulation;
        std::string time;
        cctRows >> lon >> lat >> undulation >> time;
        EXPECT_NEAR(std::stod(Fields(batchRows[i + 1])[3]), undulation, kMillimetre);
    }
}

// The grid only in PROJ's own folders: one in the current folder is not taken, and a run
// that asks for normal heights stops with the reason instead of writing a height of 0.
TEST_F(Sk42Batch, NormalHeightsWithoutTheGridStopTheRun) {
    const fs::path data = folder_ / "data", here = folder_ / "here";
    fs::create_directories(data);
    fs::create_directories(here);
    fs::create_symlink("/usr/share/proj/proj.db", data / "proj.db");
    fs::copy_file("/usr/share/proj/egm96_15.gtx", here / "egm96_15.gtx");
    Setup setup;
    setup.environment = {"PROJ_DATA=" + data.string(), "HOME=" + folder_.string()};
    setup.workingDirectory = here.string();
    setup.input = "55.75;37.62;135.5\n";
    const ProgramRun refused =
        Program({"--from", "wgs84", "--columns", "1,2,3", "--heights", "egm96"}, setup);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("sk42batch: --heights egm96: PROJ's grid egm96_15.gtx (EGM96, not "
                               "the state quasigeoid) is in none of the folders PROJ reads its "
                               "data from"),
              std::string::npos)
        << refused.err;
    const ProgramRun ellipsoidal = Program({"--from", "wgs84", "--columns", "1,2,3"}, setup);
    EXPECT_EQ(ellipsoidal.status, 0) << ellipsoidal.err;
}

// A grid in PROJ's folders that is not the whole EGM96 15-minute grid (cut short, or its
// header altered so that every height would be tens of metres off) stops the run with the
// reason naming the file; the whole grid is named in the metadata of the heights.
TEST_F(Sk42Batch, AGridThatIsNotTheWholeEgm96GridStopsTheRun) {
    const std::string grid = "/usr/share/proj/egm96_15.gtx";
    std::ifstream whole(grid, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    ASSERT_EQ(bytes.size(), 40u + 4u * 721 * 1440);
    std::string shifted = bytes;
    shifted[9] = '\x66', shifted[10] = '\x60';  // lower-left longitude -179 instead of -180
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;  // empty where the run goes on
    };
    const Case cases[] = {
        {"cut short", bytes.substr(0, 1000000),
         "1000000 bytes, not the 4153000 of the EGM96 15-minute grid (truncated or altered)"},
        {"one byte more", bytes + '\0',
         "4153001 bytes, not the 4153000 of the EGM96 15-minute grid (truncated or altered)"},
        {"its west edge moved", shifted,
         "its header describes no EGM96 15-minute world grid (-90, -180, steps of 0.25 degrees, "
         "721 rows of 1440)"},
        {"the whole grid", bytes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = folder_ / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        fs::create_symlink("/usr/share/proj/proj.db", data / "proj.db");
        std::ofstream(data / "egm96_15.gtx", std::ios::binary) << c.contents;
        Setup setup;
        setup.environment = {"PROJ_DATA=" + data.string(), "HOME=" + folder_.string()};
        setup.input = "55.75;37.62;135.5\n";
        const ProgramRun run = Program(
            {"--from", "wgs84", "--columns", "1,2,3", "--heights", "egm96", "--format", "gpx"},
            setup);
        const std::string path = (data / "egm96_15.gtx").string();
        if (*c.reason) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find("sk42batch: --heights egm96: the geoid grid cannot be used: " +
                                   path + ": " + c.reason + "\n"),
                      std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("EGM96 geoid of the grid " + path + " (EGM96"),
                      std::string::npos)
                << run.out;
        }
    }
}

}  // namespace
