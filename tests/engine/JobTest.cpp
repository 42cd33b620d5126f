// What a job may hold: Validate()'s problems for each combination that does not go
// together, and the table of systems, which takes a system made at run time and never
// pairs two definitions whose shifts lead to different frames.
#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>

#include "ByteSink.h"
#include "Run.h"
#include "TestSystems.h"

namespace {

// Two definitions of different frames make no pair; two of one frame do.
static_assert(!std::is_constructible_v<TGeodeticPair, TDefinitionToWgs84, TDefinitionToPz9011>);
static_assert(!std::is_constructible_v<TGeodeticPair, TDefinitionToPz9011, TDefinitionToWgs84>);
static_assert(std::is_constructible_v<TGeodeticPair, TDefinitionToPz9011, TDefinitionToPz9011>);
static_assert(std::is_constructible_v<TGeodeticPair, TDefinitionToWgs84, TDefinitionToWgs84>);

TEST(Job, ValidateNamesEveryProblemOfItsChoices) {
    struct Case {
        const char* what;
        void (*change)(TJob&);
        std::vector<std::pair<std::string, std::string>> problems;
    };
    const Case cases[] = {
        {"a job as it comes", [](TJob&) {}, {}},
        {"south of a geodetic input",
         [](TJob& job) { job.conversion.south = true; },
         {{"--south", "only with a plane input (gk, sk95-gk, gsk2011-gk)"}}},
        {"zone 61 of six degrees",
         [](TJob& job) { job.conversion.zone = 61; },
         {{"--zone", "1 to 60 in zones of this width"}}},
        {"zone 120 of three degrees",
         [](TJob& job) {
             job.conversion.zone = 120;
             job.conversion.zoneWidth = TZoneWidth::Three;
         },
         {}},
        {"an output twice",
         [](TJob& job) {
             job.conversion.to = {*BuiltInSystems().Find("gk"), *BuiltInSystems().Find("gk")};
         },
         {{"--to",
           "a comma list of different sk42, gk, sk95, sk95-gk, gsk2011, gsk2011-gk, pz90.11"}}},
        {"a decimal comma in GeoJSON and with a comma between fields",
         [](TJob& job) {
             job.output.decimalComma = true;
             job.output.format = TOutputFormat::GeoJson;
             job.input.delimiter = ',';
         },
         {{"--decimal-comma", "not with --delimiter ,"},
          {"--decimal-comma", "not with --format geojson, whose numbers have a point"}}},
        {"columns by name without a header, from GPX",
         [](TJob& job) {
             job.input.columns = {{{0, "lat"}, {2, ""}}};
             job.input.format = TInputFormat::Gpx;
         },
         {{"--columns", "names need --header"}, {"--columns", "not with --from gpx"}}},
        {"a delimiter that coordinates hold",
         [](TJob& job) { job.input.delimiter = '-'; },
         {{"--delimiter", "one punctuation character other than . + - \" ' #, or tab"}}},
        {"kept fields without columns",
         [](TJob& job) { job.input.keep = true; },
         {{"--keep", "only with --header and --columns"}}},
        // The shift joins SK-42 and WGS 84 alone; between other systems it would change
        // nothing and yet stand in the metadata.
        {"a shift chosen between GSK-2011 and SK-42",
         [](TJob& job) {
             job.conversion.from = *BuiltInSystems().Find("gsk2011");
             job.conversion.to = {*BuiltInSystems().Find("sk42")};
             job.conversion.shift = TShift::Gost2008;
         },
         {{"--shift",
           "only where a step joins SK-42 and WGS84: from sk42 or gk, or to them "
           "from wgs84 or gpx (the other systems go through PZ-90.11)"}}},
        {"a shift chosen from WGS 84 to SK-95's plane",
         [](TJob& job) {
             job.conversion.to = {*BuiltInSystems().Find("sk95-gk")};
             job.conversion.shift = TShift::Gost2001;
         },
         {{"--shift",
           "only where a step joins SK-42 and WGS84: from sk42 or gk, or to them "
           "from wgs84 or gpx (the other systems go through PZ-90.11)"}}},
        {"a shift chosen from SK-42's plane, whose WGS 84 columns it gives",
         [](TJob& job) {
             job.conversion.from = *BuiltInSystems().Find("gk");
             job.conversion.to = {*BuiltInSystems().Find("sk95")};
             job.conversion.shift = TShift::Gost2008;
         },
         {}},
        {"a GSK-2011 job without a shift chosen",
         [](TJob& job) { job.conversion.from = *BuiltInSystems().Find("gsk2011"); },
         {}},
        {"sidecars of a GSK-2011 job to standard output",
         [](TJob& job) {
             job.output.sidecars = true;
             job.conversion.from = *BuiltInSystems().Find("gsk2011");
         },
         {{"--sidecars", "only with --format csv and -o FILE.csv"},
          {"--sidecars",
           "only with the SK-42 columns in 6-degree zones, from wgs84, sk42, gk or gpx"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJob job;
        c.change(job);
        std::vector<std::pair<std::string, std::string>> problems;
        for (const TJobProblem& problem : job.Validate())
            problems.emplace_back(problem.option, problem.text);
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(SystemTable, RefusesAWordTakenAndAPlaneWithoutAWord) {
    TSystemTable table;
    TSystem local = *Sys("sk95");
    table.Add(local);
    EXPECT_THROW(table.Add(local), std::invalid_argument);
    local.id = "msk-77";
    local.planeWord.clear();
    EXPECT_THROW(table.Add(local), std::invalid_argument);
    EXPECT_FALSE(table.Find("msk-77"));
    // Its own words, but SK-95's columns, or columns no GIS format takes as they stand.
    local.planeWord = "msk-77-gk";
    EXPECT_THROW(table.Add(local), std::invalid_argument);
    for (const char* word : {"msk-77", "77msk", "мск"}) {
        SCOPED_TRACE(word);
        local.columnWord = word;
        EXPECT_THROW(table.Add(local), std::invalid_argument);
    }
    EXPECT_FALSE(table.Find("msk-77"));
}

// SK-42's plane answers to "gk", its word of old, and to "sk42-gk", as the other planes
// answer to "<system>-gk"; no empty word names a plane.
TEST(SystemTable, EveryPlaneAnswersToItsSystemsWordWithGk) {
    const TSystemTable& systems = BuiltInSystems();
    for (const char* word : {"gk", "sk42-gk"}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(systems.Find(word));
        EXPECT_EQ(*systems.Find(word), (TEndpoint{systems.At("sk42"), true}));
    }
    EXPECT_EQ(systems.Find("sk95-gk")->Word(), "sk95-gk");
    EXPECT_EQ(systems.Find("sk42-gk")->Word(), "gk");
    EXPECT_FALSE(systems.Find(""));
}

// A system added at run time, with SK-95's parameters under a name of its own: its rows
// carry its name and SK-95's numbers.
TEST(SystemTable, ASystemAddedAtRunTimeConvertsAndNamesItsColumns) {
    TSystem local = *Sys("sk95");
    local.id = "msk-test";
    local.planeWord = "msk-test-gk";
    local.columnWord.clear();  // made of the id
    TSystemTable table;
    table.Add(local);
    const auto run = [](std::vector<TEndpoint> to) {
        TJob job;
        job.conversion.to = std::move(to);
        TTextSink sink;
        TRunObserver observer;
        const TRunSummary summary =
            RunJob(job, {TextInput("list", "55.75;37.62\n-33.87;151.21\n")}, sink, observer, 1);
        EXPECT_TRUE(summary.error.empty()) << summary.error;
        return sink.Text();
    };
    const std::string ours = run({*table.Find("msk-test"), *table.Find("msk-test-gk")});
    const std::string sk95 =
        run({*BuiltInSystems().Find("sk95"), *BuiltInSystems().Find("sk95-gk")});
    const std::string header =
        "line;wgs84_lat;wgs84_lon;msktest_lat;msktest_lon;msktest_gk6_zone;"
        "msktest_gk6_north;msktest_gk6_easting;msktest_gk6_northing;status\n";
    ASSERT_EQ(ours.substr(0, header.size()), header);
    EXPECT_EQ(ours.substr(header.size()), sk95.substr(sk95.find('\n') + 1));
}

}  // namespace
