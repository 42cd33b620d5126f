// sk42batch end to end: the built program on small inputs, its rows compared with what
// the window's workflows write for the same texts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BatchConverter.h"
#include "ConversionWorkflows.h"
#include "FakeControls.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    std::string out, err;
    int status;
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }
};

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, ';')) fields.push_back(field);
    if (!row.empty() && row.back() == ';') fields.push_back("");
    return fields;
}

class Sk42Batch : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("sk42batch-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs the program with arguments (and standard input from a text); never a shell
    // string built from the inputs.
    ProgramRun Program(std::vector<std::string> arguments, const std::string& input = "") {
        const std::string in = File("stdin", input);
        const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
        pid_t child = fork();
        if (child == 0) {
            std::freopen(in.c_str(), "rb", stdin);
            std::freopen(out.c_str(), "wb", stdout);
            std::freopen(err.c_str(), "wb", stderr);
            std::vector<char*> argv{const_cast<char*>(SK42BATCH_PATH)};
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(SK42BATCH_PATH, argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {Slurp(out), Slurp(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    fs::path folder_;
};

const std::string kHeader = std::string(kBatchHeader);

TEST_F(Sk42Batch, EveryAcceptedFormABadLineCommentsAndCrlf) {
    const std::string input =
        "# Moscow, typed in every way\n"
        "55.75;37.62\n"
        "55,75\t37,62\r\n"
        "55 45 00N;37 37 12E\n"
        "55\xC2\xB0"
        "45'00''N;37\xC2\xB0"
        "37'12''E\n"
        "\xD1\x81 55 45;\xD0\xB2 37 37 12\n"  // UTF-8 Cyrillic с, в
        "\xF1 55 45;\xE2 37 37 12\n"          // the same in code page 1251
        "95;37.62\n"
        "\n"
        "55.75;abc\n"
        "55.75\n"
        "N55.75;E37.62\n";
    const ProgramRun run = Program({"--from", "wgs84", File("points.txt", input)});
    EXPECT_EQ(run.status, 1);
    const auto rows = run.Rows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], kHeader);
    EXPECT_EQ(rows[1], "# Moscow, typed in every way");
    const std::string moscow = rows[2].substr(rows[2].find(';'));
    EXPECT_EQ(rows[2],
              "2;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692."
              "68887350;ok");
    for (int line : {3, 4, 5, 6, 7, 12})
        EXPECT_EQ(rows[line], std::to_string(line) + moscow) << line;
    EXPECT_EQ(rows[8], "8;;;;;;;;;latitude not read");
    EXPECT_EQ(rows[9], "");
    EXPECT_EQ(rows[10], "10;;;;;;;;;longitude not read");
    EXPECT_EQ(rows[11], "11;;;;;;;;;not two fields");
    const std::string file = (folder_ / "points.txt").string();
    EXPECT_EQ(run.err, file + ":8: latitude not read\n" + file + ":10: longitude not read\n" +
                           file + ":11: not two fields\n");
}

TEST_F(Sk42Batch, EmptyInputMissingFileAndUsageErrors) {
    ProgramRun empty = Program({"--from", "sk42"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, kHeader + "\n");

    const std::string missing = (folder_ / "no-such-file.txt").string();
    ProgramRun run = Program({"--from", "wgs84", File("good.txt", "55.75;37.62\n"), missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    EXPECT_EQ(Program({"--from", "utm"}).status, 2);
    EXPECT_EQ(Program({"--from", "gk", "--zone", "61"}).status, 2);
    EXPECT_EQ(Program({}).status, 2);
    EXPECT_EQ(Program({"--from", "wgs84", folder_.string()}).status, 2);
    EXPECT_EQ(Program({"--help"}).status, 0);
    ProgramRun version = Program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sk42batch ", 0), 0u);
}

TEST_F(Sk42Batch, PlaneZoneFromTheLeadingDigitsOrForced) {
    const std::string input = "7412345.5;6182345.25\n412345.5;6182345.25\n61412345.5;1\n";
    ProgramRun own = Program({"--from", "gk"}, input);
    EXPECT_EQ(own.status, 1);
    auto rows = own.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Fields(rows[1])[5], "7");
    EXPECT_EQ(Fields(rows[1])[9], "ok");
    EXPECT_EQ(rows[2], "2;;;;;;;412345.50000000;6182345.25000000;zone out of range");
    EXPECT_EQ(Fields(rows[3])[9], "zone out of range");
    EXPECT_EQ(own.err, "-:2: zone out of range\n-:3: zone out of range\n");

    // A point typed for zone 7, worked in zone 8 across the border.
    ProgramRun forced = Program({"--from", "gk", "--zone", "8", "--south"}, input);
    rows = forced.Rows();
    EXPECT_EQ(Fields(rows[1])[5], "8");
    EXPECT_EQ(Fields(rows[1])[6], "0");
    EXPECT_EQ(Fields(rows[2])[5], "8");
    EXPECT_NE(Fields(rows[1])[1], Fields(own.Rows()[1])[1]);

    // Found by fuzzing: with a forced zone, an x far beyond every zone still converts
    // (or fails) as a point, instead of overflowing the zone computation.
    ProgramRun far = Program({"--from", "gk", "--zone", "8"}, "5055555555555555555.77;1\n");
    ASSERT_EQ(far.Rows().size(), 2u);
    EXPECT_EQ(Fields(far.Rows()[1])[5], "8");
}

TEST_F(Sk42Batch, ManyFailuresShowTwentyThenACount) {
    std::string input;
    for (int i = 0; i < 25; ++i) input += "abc;def\n";
    ProgramRun run = Program({"--from", "sk42"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Rows().size(), 26u);
    EXPECT_NE(run.err.find("-:20: longitude not read\n"), std::string::npos);
    EXPECT_EQ(run.err.find("-:21:"), std::string::npos);
    EXPECT_NE(run.err.find("5 more lines failed"), std::string::npos) << run.err;
}

TEST_F(Sk42Batch, DegreesMinutesSecondsReadBack) {
    ProgramRun run = Program({"--from", "wgs84", "--dms"}, "55.75;37.62\n-33.5;-0.00000001\n");
    auto rows = run.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Fields(rows[1])[1], "55 45 00.0000N");
    EXPECT_EQ(Fields(rows[1])[2], "37 37 12.0000E");
    EXPECT_EQ(Fields(rows[2])[1], "33 30 00.0000S");
    EXPECT_EQ(Fields(rows[2])[2], "0 00 00.0000E");
    // The written angles are input again.
    ProgramRun back =
        Program({"--from", "sk42"}, Fields(rows[1])[3] + ";" + Fields(rows[1])[4] + "\n");
    EXPECT_EQ(Fields(back.Rows()[1])[9], "ok");
    EXPECT_NEAR(std::stod(Fields(back.Rows()[1])[3]), 55.74996354, 3e-8);
}

TEST(FormatDms, Table) {
    struct Case {
        double degrees;
        bool latitude;
        const char* text;
    };
    const Case cases[] = {
        {55.758333333333, true, "55 45 30.0000N"}, {-0.5, false, "0 30 00.0000W"},
        {59.99999999999, true, "60 00 00.0000N"},  {180, false, "180 00 00.0000E"},
        {-1e-12, true, "0 00 00.0000N"},           {10.000001, false, "10 00 00.0036E"}};
    for (const auto& c : cases) EXPECT_EQ(FormatDms(c.degrees, c.latitude), c.text);
}

// ---- The same texts through the window's workflows -------------------------------

using F = TEditField;

TEST_F(Sk42Batch, RowsEqualWhatTheWindowWrites) {
    const std::pair<std::string, std::string> points[] = {{"55.75", "37.62"},
                                                          {"55 45 30N", "37 37 12E"},
                                                          {"-33.9", "151.2"},
                                                          {"0.5", "-0.000001"},
                                                          {"71.99", "179.99"}};
    std::string input;
    for (const auto& [lat, lon] : points) input += lat + ";" + lon + "\n";
    const auto wgs84Rows = Program({"--from", "wgs84"}, input).Rows();
    const auto sk42Rows = Program({"--from", "sk42"}, input).Rows();
    for (std::size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(points[i].first + " " + points[i].second);
        FakeControls c;
        c.Type(F::edtLat, points[i].first);
        c.Type(F::edtLon, points[i].second);
        TConversionWorkflows(c).btn1Click();
        auto row = Fields(wgs84Rows[i + 1]);
        EXPECT_EQ(row[3], c.Text(F::edtsk42Lat));
        EXPECT_EQ(row[4], c.Text(F::edtsk42Lon));
        EXPECT_EQ(row[5], std::to_string(c.zoneIndex + 1));
        EXPECT_EQ(row[6], c.north ? "1" : "0");
        EXPECT_EQ(row[7], c.Text(F::edtGKX));
        EXPECT_EQ(row[8], c.Text(F::edtGKY));

        c.Type(F::edtsk42Lat, points[i].first);
        c.Type(F::edtsk42Lon, points[i].second);
        TConversionWorkflows(c).btn3Click();
        row = Fields(sk42Rows[i + 1]);
        EXPECT_EQ(row[1], c.Text(F::edtLat));
        EXPECT_EQ(row[2], c.Text(F::edtLon));
        EXPECT_EQ(row[7], c.Text(F::edtGKX));
        EXPECT_EQ(row[8], c.Text(F::edtGKY));

        // Back from the plane, with the zone and hemisphere the window shows.
        std::vector<std::string> arguments = {"--from", "gk", "--zone",
                                              std::to_string(c.zoneIndex + 1)};
        if (!c.north) arguments.push_back("--south");
        const auto gkRow = Fields(Program(arguments, row[7] + ";" + row[8] + "\n").Rows()[1]);
        c.Type(F::edtGKX, row[7]);
        c.Type(F::edtGKY, row[8]);
        TConversionWorkflows(c).btn2Click();
        EXPECT_EQ(gkRow[3], c.Text(F::edtsk42Lat));
        EXPECT_EQ(gkRow[4], c.Text(F::edtsk42Lon));
        EXPECT_EQ(gkRow[1], c.Text(F::edtLat));
        EXPECT_EQ(gkRow[2], c.Text(F::edtLon));
    }
}

}  // namespace
