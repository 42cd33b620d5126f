// sk42batch --describe: which conversions it describes and how, and what it refuses. That
// every printed form gives sk42batch's rows is for the engines themselves to show.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>

#include "BatchProgram.h"

namespace {

struct DescribeCase {
    std::string what;
    std::vector<std::string> arguments;
    std::vector<std::string> headings;  // the lines that name a conversion, in order
    std::vector<std::string> present;   // beginnings of lines among the others
    std::vector<std::string> absent = {};
};

const DescribeCase kDescribeCases[] = {
    {"SK-42's WGS 84 by its shift, SK-95 through PZ-90.11, each system with one shift",
     {"--from", "sk42", "--to", "sk95", "--describe"},
     {"sk42 to wgs84 (EPSG:4284 to EPSG:4326), shift gost-2001",
      "sk42 to sk95 (EPSG:4284 to EPSG:4200), through PZ-90.11"},
     {"  towgs84 sk42: +proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,",
      "  towgs84 sk42: +proj=longlat +ellps=krass +towgs84=23.57,-140.95,-79.8,0,0.35,0.79,",
      "  towgs84 sk95: ", "  wkt1 sk95: GEOGCS[", "  wkt2 sk95: BOUNDCRS[",
      "  postgis row sk95: INSERT INTO spatial_ref_sys", "  pipeline-epsg: ", "  pdal: "},
     {"  towgs84 wgs84"}},
    {"a plane whose zone is each point's own has a pipeline per zone",
     {"--from", "wgs84", "--to", "gsk2011-gk", "--describe"},
     {"wgs84 to gsk2011-gk, through PZ-90.11"},
     {"  pipeline: one per zone: give --zone for the pipeline of its plane"},
     {"  cct: "}},
    {"with the zone, the plane's own pipeline and its system with the shift",
     {"--from", "gk", "--zone-width", "3", "--zone", "13", "--to", "sk42", "--describe"},
     {"gk to wgs84, zone 13 of 3 degrees, shift gost-2001", "gk to sk42, zone 13 of 3 degrees"},
     {"  pipeline: +proj=pipeline +step +inv +proj=tmerc +lat_0=0 +lon_0=39 +k=1 "
      "+x_0=13500000 +y_0=0 +ellps=krass +units=m +step +proj=unitconvert",
      "  towgs84 gk: +proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=13500000"}},
};

class DescribeCases : public Sk42Batch, public testing::WithParamInterface<DescribeCase> {};

TEST_P(DescribeCases, DescribeEachConversion) {
    const DescribeCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const ProgramRun run = Program(c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> headings;
    const std::vector<std::string> rows = run.Rows();
    for (const std::string& row : rows)
        if (!row.empty() && row[0] != '#' && row[0] != ' ') headings.push_back(row);
    EXPECT_EQ(headings, c.headings);
    const auto starts = [&](const std::string& start) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return row.compare(0, start.size(), start) == 0;
        });
    };
    for (const std::string& start : c.present) EXPECT_TRUE(starts(start)) << start;
    for (const std::string& start : c.absent) EXPECT_FALSE(starts(start)) << start;
}

INSTANTIATE_TEST_SUITE_P(Runs, DescribeCases, testing::ValuesIn(kDescribeCases));

TEST_F(Sk42Batch, DescribeIsNoConversionOfSheets) {
    const ProgramRun run = Program({"--describe", "--sheet-bounds", "N-37-1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--describe"), std::string::npos) << run.err;
}

// A copy of the program beside no projection library: the pipelines are those of the
// steps the converter runs, so it says why it cannot, as a conversion does.
TEST_F(Sk42Batch, DescribeWithoutTheLibrarySaysWhy) {
    fs::create_directories(folder_ / "bin");
    const fs::path copy = folder_ / "bin" / "sk42batch";
    fs::copy_file(SK42BATCH_PATH, copy);
    Setup setup;
    setup.program = copy.string();
    // Sanitizer runs point the loader at the build's library, which the copy must not find.
    const char* libraries = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = libraries ? libraries : "";
    unsetenv("LD_LIBRARY_PATH");
    const ProgramRun run = Program({"--from", "sk42", "--to", "sk95", "--describe"}, setup);
    if (libraries) setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("sk42batch: System Error.  Code: 2."), std::string::npos) << run.err;
}

}  // namespace
