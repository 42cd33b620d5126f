// The files beside a CSV output, read by GDAL as QGIS reads them: the types, the point
// layers, and the coordinate systems that give back sk42batch's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "BatchProgram.h"

namespace {

constexpr double kMetresPerDegree = 111320;
constexpr double kMillimetre = 0.001;

// The rows of a comma CSV that GDAL wrote, each as its fields by column name.
std::vector<std::map<std::string, std::string>> GdalRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream cells(line);
        while (std::getline(cells, field, ',')) {
            if (field.size() >= 2 && field.front() == '"')
                field = field.substr(1, field.size() - 2);
            fields.push_back(field);
        }
        rows.push_back(fields);
    }
    std::vector<std::map<std::string, std::string>> named;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < rows[0].size() && i < rows[r].size(); ++i)
            row[rows[0][i]] = rows[r][i];
        named.push_back(row);
    }
    return named;
}

class Sk42BatchSidecars : public Sk42Batch {
  protected:
    ProgramRun Gdal(const char* program, const std::vector<std::string>& arguments) {
        Setup gdal;
        gdal.program = program;
        const ProgramRun run = Program(arguments, gdal);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    // What ogr2ogr makes of a layer in WGS84, each point beside the row's own WGS84
    // columns: every converted point within a millimetre, and no other row.
    void ExpectWgs84ColumnsBack(const std::vector<std::string>& source, std::size_t points) {
        std::vector<std::string> arguments = {"-f",     "CSV",       "-lco",       "GEOMETRY=AS_XY",
                                              "-t_srs", "EPSG:4326", "/vsistdout/"};
        arguments.insert(arguments.end(), source.begin(), source.end());
        const auto rows = GdalRows(Gdal(OGR2OGR_PATH, arguments).out);
        std::size_t compared = 0;
        for (const auto& row : rows) {
            // A comment line is a row of its own text only.
            if (!row.count("status") || row.at("status") != "ok") continue;
            const double lat = std::stod(row.at("wgs84_lat"));
            const double north = (std::stod(row.at("Y")) - lat) * kMetresPerDegree;
            const double east = (std::stod(row.at("X")) - std::stod(row.at("wgs84_lon"))) *
                                kMetresPerDegree * std::cos(lat * std::numbers::pi / 180);
            EXPECT_LT(std::hypot(north, east), kMillimetre) << "line " << row.at("line");
            ++compared;
        }
        EXPECT_EQ(compared, points);
    }
};

// A grid over zone 7 from the Caspian to the Barents Sea, a failed line and a comment.
std::string ZoneSevenPoints(std::size_t& points) {
    std::string text = "# points of zone 7\n95;37\n";
    points = 0;
    for (double lat = 42.5; lat < 70; lat += 2.5)
        for (double lon = 36.2; lon < 42; lon += 1.1, ++points)
            text += std::to_string(lat) + ";" + std::to_string(lon) + "\n";
    return text;
}

TEST_F(Sk42BatchSidecars, GdalGivesBackTheWgs84ColumnsThroughEachSystemWithEitherShift) {
    std::size_t points = 0;
    const std::string input = File("pts.txt", ZoneSevenPoints(points));
    for (const char* shift : {"gost-2001", "gost-2008"}) {
        SCOPED_TRACE(shift);
        const std::string csv = (folder_ / "out.csv").string();
        const std::string vrt = (folder_ / "out.vrt").string();
        const ProgramRun run = Program(
            {"--from", "wgs84", "--zone", "7", "--shift", shift, "--sidecars", "-o", csv, input});
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string layer = Gdal(OGRINFO_PATH, {"-ro", "-so", vrt, "out"}).out;
        EXPECT_NE(layer.find("Feature Count: " + std::to_string(points)), std::string::npos)
            << layer;
        for (const char* field : {"line: Integer", "wgs84_lat: Real", "zone: Integer",
                                  "north: Integer", "gk_easting: Real", "status: String"})
            EXPECT_NE(layer.find(field), std::string::npos) << field;
        ExpectWgs84ColumnsBack({vrt, "out_sk42"}, points);
        ExpectWgs84ColumnsBack({vrt, "out_sk42_gk6_zone7"}, points);
        // The plane's system is EPSG's of 6-degree zone 7, whose 3-degree systems say so in
        // their names: it names the width, which the eastings cannot tell.
        EXPECT_NE(Gdal(OGRINFO_PATH, {"-ro", "-so", vrt, "out_sk42_gk6_zone7"})
                      .out.find("\"Pulkovo 1942 / Gauss-Kruger zone 7\""),
                  std::string::npos);
        // The CSV itself, its plane columns read in the .prj's system.
        ExpectWgs84ColumnsBack(
            {"-oo", "X_POSSIBLE_NAMES=gk_easting", "-oo", "Y_POSSIBLE_NAMES=gk_northing", csv},
            points);
    }
}

TEST_F(Sk42BatchSidecars, KeptColumnsAreTypedAndOnlyAPlaneZoneHasAPrj) {
    const std::string input = File("table.csv", "name;lat;lon\nKremlin;55.75;37.62\n");
    const std::string csv = (folder_ / "out.csv").string();
    const ProgramRun run = Program({"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep",
                                    "--sheets", "100k", "--sidecars", "-o", csv, input});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream types(folder_ / "out.csvt");
    std::string line;
    std::getline(types, line);
    EXPECT_EQ(line,
              R"("Integer","String","Real","Real","Real","Real","Integer","Integer","Real","Real",)"
              R"("String","String")");
    EXPECT_TRUE(fs::exists(folder_ / "out.vrt"));
    EXPECT_FALSE(fs::exists(folder_ / "out.prj"));
}

TEST_F(Sk42BatchSidecars, OnlyBesideACsvFileThatGdalReads) {
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--sidecars"}, "--sidecars: only with --format csv and -o FILE.csv"},
        {{"--sidecars", "-o", "out.txt"}, "--sidecars: only with --format csv and -o FILE.csv"},
        {{"--sidecars", "-o", "out.csv", "--format", "gpx"}, "only with --format csv"},
        {{"--sidecars", "-o", "out.csv", "--dms"}, "not with --dms or --decimal-comma"},
        {{"--sidecars", "-o", "out.csv", "--delimiter", "|"}, "only with the delimiter"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--from", "wgs84"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// A file beside the CSV that cannot be written leaves the earlier CSV and its sidecars as
// they were: every file is written aside and put in place only when all are complete.
TEST_F(Sk42BatchSidecars, AFileBesideThatCannotBeWrittenChangesNothing) {
    const std::string csv = File("out.csv", "the earlier rows\n");
    File("out.csvt", "the earlier types\n");
    fs::create_directory(folder_ / "out.vrt");
    const ProgramRun run =
        Program({"--from", "wgs84", "--sidecars", "-o", csv, File("in.txt", "55.75;37.62\n")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("out.vrt"), std::string::npos) << run.err;
    EXPECT_EQ(Slurp(csv), "the earlier rows\n");
    EXPECT_EQ(Slurp(folder_ / "out.csvt"), "the earlier types\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in.txt", "out.csv", "out.csvt", "out.vrt", "stderr",
                                               "stdin", "stdout"}));
}

}  // namespace
