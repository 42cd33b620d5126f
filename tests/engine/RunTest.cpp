// The engine's run through its own interface: a job on text in memory, what the observer
// hears, a cancelled run that leaves the target as it was, a job that running does not
// change, and an input file that changes while it is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "Run.h"

namespace fs = std::filesystem;

namespace {

struct TFailure {
    std::string place;
    std::string reason;
    bool operator==(const TFailure&) const = default;
};

// Keeps what it hears, on the run's writer thread; cancels, when asked on any thread, once
// it has heard of cancelAfter points.
class TListeningObserver : public TRunObserver {
  public:
    void Progress(const TRunProgress& progress) override {
        progresses.push_back(progress);
        pointsHeard = progress.points;
    }
    void Failed(const std::string& fileName, long long line, const TReason& reason) override {
        failures.push_back({fileName + ":" + std::to_string(line), EnglishText(reason)});
    }
    bool Cancelled() override { return cancelAfter >= 0 && pointsHeard.load() >= cancelAfter; }

    long long cancelAfter = -1;
    std::atomic<long long> pointsHeard = 0;
    std::vector<TRunProgress> progresses;
    std::vector<TFailure> failures;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(EngineRun, AJobOnTextInMemory) {
    TJob job;
    job.conversion.from = *BuiltInSystems().Find("sk42");
    job.conversion.to = {*BuiltInSystems().Find("gk")};
    TTextSink sink;
    TListeningObserver observer;
    const std::string list = "55.75;37.62\n# a comment\n55.75;190\n\n91;37\n";
    const TRunSummary summary = RunJob(job, {TextInput("pasted", list)}, sink, observer, 2);

    EXPECT_TRUE(summary.error.empty()) << summary.error;
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(summary.points, 3);
    EXPECT_EQ(summary.failed, 2);
    const std::vector<std::string> rows = Lines(sink.Text());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0],
              "line;wgs84_lat;wgs84_lon;sk42_gk6_zone;sk42_gk6_north;sk42_gk6_easting;"
              "sk42_gk6_northing;status");
    EXPECT_EQ(rows[1].substr(0, 2), "1;");
    EXPECT_EQ(rows[1].substr(rows[1].size() - 3), ";ok");
    EXPECT_EQ(rows[2], "# a comment");
    EXPECT_EQ(rows[3], "3;;;;;;;longitude: 190 degrees > 180");
    EXPECT_EQ(rows[4], "");
    EXPECT_EQ(rows[5], "5;;;;;;;latitude: 91 degrees > 90");
    const std::vector<TFailure> failures = {{"pasted:3", "longitude: 190 degrees > 180"},
                                            {"pasted:5", "latitude: 91 degrees > 90"}};
    EXPECT_EQ(observer.failures, failures);
    ASSERT_FALSE(observer.progresses.empty());
    EXPECT_EQ(observer.progresses.back().points, 3);
    EXPECT_EQ(observer.progresses.back().failed, 2);
    EXPECT_EQ(observer.progresses.back().bytesDone, list.size());
    EXPECT_EQ(observer.progresses.back().bytesInAll, list.size());
}

TEST(EngineRun, ACancelledRunLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const fs::path folder = fs::temp_directory_path() / ("sk42-cancel-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path target = folder / "out.csv";
    std::ofstream(target) << "the earlier file\n";
    // Many blocks of lines, so that the run is asked again after the first.
    std::string list;
    for (int i = 0; i < 50000; ++i) list += "55.75;37.62\n";

    TJob job;
    TOutputSink sink;
    std::string message;
    ASSERT_TRUE(sink.Open(target.string(), message)) << message;
    TListeningObserver observer;
    observer.cancelAfter = 1;
    const TRunSummary summary = RunJob(job, {TextInput("many", list)}, sink, observer, 2);

    EXPECT_TRUE(summary.cancelled);
    EXPECT_LT(summary.points, 50000);
    {
        // Closed before the folder is removed: Windows removes no file that is open.
        std::ifstream written(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "the earlier file\n");
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.csv"});
    fs::remove_all(folder);
}

TEST(EngineRun, TheSummaryNamesTheKeptColumnsAndTheJobStaysAsItWas) {
    TJob job;
    job.input.header = true;
    job.input.keep = true;
    job.input.columns = {{{0, "lat"}, {0, "lon"}}};
    TTextSink sink;
    TListeningObserver observer;
    const TJob before = job;
    const TRunSummary summary = RunJob(
        job, {TextInput("pasted", "name;lat;lon\nKremlin;55.75;37.62\n")}, sink, observer, 1);

    EXPECT_TRUE(summary.error.empty()) << summary.error;
    EXPECT_EQ(summary.keptNames, std::vector<std::string>{"name"});
    EXPECT_TRUE(job.output.keptNames.empty());
    EXPECT_EQ(Lines(sink.Text()).at(0).substr(0, 10), "line;name;");
    EXPECT_EQ(Lines(sink.Text()).at(1).substr(0, 10), "2;Kremlin;");
    EXPECT_EQ(before.output.keptNames, job.output.keptNames);
}

// Changes the input file once, when first asked whether to stop: the reader has then read
// its first block of lines and not yet the rest.
class TChangingObserver : public TRunObserver {
  public:
    explicit TChangingObserver(std::function<void()> change) : change_(std::move(change)) {}
    bool Cancelled() override {
        if (!changed_.exchange(true)) change_();
        return false;
    }

  private:
    std::function<void()> change_;
    std::atomic<bool> changed_ = false;
};

TEST(EngineRun, AnInputThatChangesWhileItIsReadFailsTheRunNamingIt) {
    const fs::path folder = fs::temp_directory_path() / ("sk42-change-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "points.txt";
    // 10,000 lines of 12 bytes: several blocks of lines.
    constexpr unsigned long long kSize = 120000;
    auto append = [&](const std::string& text) {
        std::ofstream(path, std::ios::app | std::ios::binary) << text;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string error;  // after "cannot read PATH: "
        bool posixOnly = false;
    } cases[] = {
        {"unchanged", [] {}, ""},
        // Cut inside a line, which would otherwise fail alone as "not two fields".
        {"shrinks", [&] { fs::resize_file(path, 100000); },
         "changed while it was read (120000 bytes when the run began, 100000 read, 100000 at "
         "the end)"},
        {"grows", [&] { append("55.75;37.62\n55.7"); },
         "changed while it was read (120000 bytes when the run began, 120016 read, 120016 at "
         "the end)"},
        // Windows replaces no file that is open.
        {"replaced",
         [&] {
             std::ofstream(folder / "other.txt") << "55.75;37.62\n";
             fs::rename(folder / "other.txt", path);
         },
         "replaced while it was read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (c.posixOnly) continue;
#endif
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 10000; ++i) file << "55.75;37.62\n";
        }
        TRunInput input;
        std::string message;
        ASSERT_TRUE(CheckInput(path.string(), input, message)) << message;
        ASSERT_EQ(input.identity.size, kSize);
        TJob job;
        TTextSink sink;
        TChangingObserver observer(c.change);
        const TRunSummary summary = RunJob(job, {input}, sink, observer, 2);
        EXPECT_EQ(summary.error,
                  c.error.empty() ? "" : "cannot read " + path.string() + ": " + c.error);
        EXPECT_EQ(summary.failed, 0);
    }
    fs::remove_all(folder);
}

}  // namespace

// The file one command writes (a fit's system file) is held by identity against every
// input it reads and every member of an input layer's file set.
TEST(EngineRun, AFileWrittenOverAnInputOrAMemberOfItsSetIsNamed) {
    const fs::path folder = fs::temp_directory_path() / ("run-held-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* name : {"points.txt", "layer.shp", "layer.dbf", "table.tab", "table.DAT"})
        std::ofstream(folder / name) << name;
    fs::create_hard_link(folder / "points.txt", folder / "hard.txt");
    // Windows gives symbolic links only to some users (and Wine none): a link is then left out.
    std::error_code noLink;
    fs::create_symlink(folder / "points.txt", folder / "link.txt", noLink);
    const auto at = [&](const char* name) { return (folder / name).string(); };
    struct Case {
        const char* output;
        std::vector<std::string> inputs;
        std::optional<std::string> input;
    };
    const Case cases[] = {
        {"points.txt", {at("points.txt")}, at("points.txt")},
        {"hard.txt", {at("points.txt")}, at("points.txt")},
        {"link.txt", {at("points.txt")}, at("points.txt")},
        {"layer.dbf", {at("points.txt"), at("layer.shp")}, at("layer.shp")},
        {"table.DAT", {at("table.tab")}, at("table.tab")},
        {"layer.dbf", {at("points.txt")}, std::nullopt},
        {"new.sys", {at("points.txt")}, std::nullopt},
    };
    for (const Case& c : cases) {
        if (noLink && std::string_view(c.output) == "link.txt") continue;
        SCOPED_TRACE(c.output);
        EXPECT_EQ(InputWrittenOver(at(c.output), c.inputs), c.input);
    }
    fs::remove_all(folder);
}
