// sk42batch: converts files of points, one per line, between WGS84, SK-42 and
// Gauss-Kruger coordinates, reading each field exactly as the window does.
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "BatchRun.h"
#include "Proj4.h"

namespace {

constexpr int kAllConverted = 0, kSomeFailed = 1, kUsageOrFileError = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "sk42batch: %s\n", message.c_str());
    return kUsageOrFileError;
}

// Opens every input before any is converted, so that a missing file changes nothing.
bool OpenInputs(const std::vector<std::string>& names, std::vector<TBatchInput>& inputs,
                std::string& error) {
    if (names.empty()) {
        inputs.push_back({"-", stdin, 0});
        return true;
    }
    for (const auto& name : names) {
        std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
        struct stat info {};
        if (!file || fstat(fileno(file), &info) != 0) {
            error = "cannot read " + name + ": " + std::strerror(errno);
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            error = "cannot read " + name + ": " + std::strerror(EISDIR);
            return false;
        }
        inputs.push_back(
            {name, file,
             S_ISREG(info.st_mode) ? static_cast<unsigned long long>(info.st_size) : 0});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Converts points between WGS84, SK-42 and SK-42 Gauss-Kruger coordinates.\n"
        "Input: one point per line, two fields separated by ';' or a tab: latitude and\n"
        "longitude (wgs84, sk42) or plane x and y (gk). Blank lines and lines that begin\n"
        "with '#' are copied through."};
    std::string from;
    int zone = 0;
    TBatchOptions options;
    std::string output;
    std::vector<std::string> files;
    app.add_option("--from", from, "the system of the input")
        ->required()
        ->check(CLI::IsMember({"wgs84", "sk42", "gk"}));
    app.add_option("--zone", zone,
                   "the Gauss-Kruger zone to use (gk: instead of the leading digits of x)")
        ->check(CLI::Range(1, 60));
    app.add_flag("--south", options.south, "gk: the plane points lie in the southern hemisphere");
    app.add_flag("--dms", options.dms, "write angles as degrees, minutes and seconds");
    app.add_option("-o,--output", output, "write to this file instead of standard output");
    app.add_option("FILE", files, "input files, read in order (standard input when none)");
    app.set_version_flag("--version", "sk42batch " SK42_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kAllConverted : kUsageOrFileError;
    }
    options.from = from == "wgs84"  ? TBatchSource::wgs84
                   : from == "sk42" ? TBatchSource::sk42
                                    : TBatchSource::gk;
    if (app.count("--zone")) options.zone = zone;

    std::vector<TBatchInput> inputs;
    std::string error;
    if (!OpenInputs(files, inputs, error)) return Fail(error);
    try {
        LoadProjLibrary(ProjLibFileName, true);
    } catch (const EOSError& missing) {
        return Fail(missing.what());
    }
    std::FILE* out = output.empty() ? stdout : std::fopen(output.c_str(), "wb");
    if (!out) return Fail("cannot write " + output + ": " + std::strerror(errno));

    bool regularInputs = true;
    for (const auto& input : inputs) regularInputs = regularInputs && input.size > 0;
    const bool progress = regularInputs && isatty(STDERR_FILENO);
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    const TBatchSummary summary = RunBatch(options, inputs, out, workers, progress);

    const bool written =
        std::fflush(out) == 0 && !std::ferror(out) && (out == stdout || std::fclose(out) == 0);
    if (!summary.readError.empty()) return Fail("cannot read " + summary.readError + " to its end");
    if (!written)
        return Fail("cannot write " + (output.empty() ? std::string("standard output") : output));
    return summary.failed > 0 ? kSomeFailed : kAllConverted;
}
