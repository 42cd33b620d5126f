// The field names of Shapefile and MapInfo layers, which hold at most 10 bytes, and the
// kept texts that every table format carries as they were read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GdalSource.h"
#include "RowWriter.h"
#include "Run.h"
#include "TableSink.h"

namespace fs = std::filesystem;

TEST(ShortFieldNames, ShortenWordsCutAtWholeCharactersAndNumberRepeats) {
    const std::vector<std::string> names = {"line",
                                            "wgs84_lat",
                                            "gk_easting",
                                            "gk_northing",
                                            "zone",
                                            "north",
                                            "gsk2011_gk3_easting",
                                            "pz9011_lat",
                                            "sk95_gk6_direction_correction",
                                            "sk42_sheet_100k",
                                            "declination",
                                            "название пункта",
                                            "название места",
                                            "a_very_long_name"};
    const std::vector<std::string> expected = {
        "line",    "w84_lat",   "gk_e",       "gk_n", "zone",  "north",  "g11_3_e",
        "p11_lat", "sk95_6_dc", "sk42_sh100", "decl", "назва", "назв_2", "a_very_lon"};
    const std::vector<std::string> fields = ShortFieldNames(names, {});
    EXPECT_EQ(fields, expected);
    for (const std::string& field : fields) EXPECT_LE(field.size(), 10u) << field;
}

TEST(ShortFieldNames, KeptColumnsGiveWayToTheProgramsOwn) {
    struct Case {
        std::vector<std::string> names;
        std::vector<bool> kept;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A kept column of the short name that one of ours takes, before it.
        {{"line", "gk_e", "gk_easting", "gk_northing"},
         {false, true, false, false},
         {"line", "gk_e_2", "gk_e", "gk_n"}},
        {{"line", "LINE", "w84_lat", "wgs84_lat"},
         {false, true, true, false},
         {"line", "LINE_2", "w84_lat_2", "w84_lat"}},
        // Two kept columns that meet each other are numbered in their order.
        {{"line", "название пункта", "название места", "zone"},
         {false, true, true, false},
         {"line", "назва", "назв_2", "zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[1]);
        EXPECT_EQ(ShortFieldNames(c.names, c.kept), c.expected);
    }
}

namespace {

class TQuietObserver : public TRunObserver {};

class TableFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("sk42-tables-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The run of job on the file, its error if any.
    static std::string Run(const TJob& job, const std::string& input) {
        std::vector<TRunInput> inputs(1);
        std::string message, temporary;
        if (!CheckInput(input, inputs[0], message)) return message;
        const std::unique_ptr<TByteSink> sink = OpenJobOutput(job, message, temporary);
        if (!sink) return message;
        TQuietObserver observer;
        return RunJob(job, inputs, *sink, observer, 1).error;
    }

    // The file's first layer or sheet as tab-separated lines, as a preview reads it.
    static std::string Read(const std::string& path) {
        std::string head, message;
        EXPECT_TRUE(ReadGdalHead(path, 10, head, message)) << message;
        return head;
    }

    fs::path folder_;
};

}  // namespace

// A layer's attribute may hold a line break, a tab or a quote: each format writes it as
// it was, where the format has attributes.
TEST_F(TableFiles, KeptTextsWithLineBreaksTabsAndQuotes) {
    const std::string input = (folder_ / "in.geojson").string();
    std::ofstream(input) << R"({"type": "FeatureCollection", "features": [{"type": "Feature",
        "properties": {"name": "two\nlines", "other": "a\tb \"c\""},
        "geometry": {"type": "Point", "coordinates": [37.62, 55.75]}}]})";
    for (const auto& [word, format] : kFormatWords) {
        if (!IsTableFormat(format)) continue;
        SCOPED_TRACE(word);
        TJob job;
        job.input.format = TInputFormat::Layer;
        job.input.keep = true;
        job.input.delimiter = '\t';
        job.conversion.zone = 7;
        job.output.format = format;
        job.output.path = (folder_ / ("out." + word)).string();
        ASSERT_EQ(Run(job, input), "");
        if (format == TOutputFormat::Dxf) continue;
        const std::string head = Read(job.output.path);
        // MIF's MID file writes a line break as its two characters \n, as MapInfo does.
        const std::string lines =
            format == TOutputFormat::MapInfoMif ? "two\\nlines" : "\"two\nlines\"";
        EXPECT_NE(head.find(lines), std::string::npos) << head;
        EXPECT_NE(head.find("\"a\tb \"\"c\"\"\""), std::string::npos) << head;
    }
}

// The line column holds every line number a run may count, past 32 bits too.
TEST_F(TableFiles, LineNumbersPast32Bits) {
    for (const auto& [word, format] : kFormatWords) {
        if (!IsTableFormat(format) || format == TOutputFormat::Dxf) continue;
        SCOPED_TRACE(word);
        TJob job;
        job.conversion.from = *BuiltInSystems().Find("wgs84");
        job.output.format = format;
        job.output.path = (folder_ / ("big." + word)).string();
        std::string message, temporary, reason;
        const std::unique_ptr<TByteSink> sink = OpenJobOutput(job, message, temporary);
        ASSERT_TRUE(sink) << message;
        ASSERT_TRUE(sink->Write(OutputHeader(job) + "3000000000;55.75;37.62\n", reason)) << reason;
        ASSERT_TRUE(sink->Commit(message)) << message;
        std::string head = Read(job.output.path);
        std::replace(head.begin(), head.end(), '\n', '\t');
        EXPECT_NE(head.find("\t3000000000\t"), std::string::npos) << head;
    }
}
