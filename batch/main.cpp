// sk42batch: converts files of points, one per line, between WGS84, SK-42 and
// Gauss-Kruger coordinates, reading each field exactly as the window does.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "BatchRun.h"
#include "GisSidecars.h"
#include "OutputSink.h"
#include "Process.h"
#include "Proj4.h"
#include "SheetBounds.h"
#include "SystemFiles.h"

namespace {

constexpr int kAllConverted = 0, kSomeFailed = 1, kUsageOrFileError = 2;

constexpr const char* kDescription =
    "Converts points between WGS84, SK-42 and SK-42 Gauss-Kruger coordinates, and the\n"
    "other Russian state systems: SK-95, GSK-2011, PZ-90.11 and their planes.\n"
    "Input: one point per line, two fields separated by ';' or a tab (or --delimiter):\n"
    "latitude and longitude (wgs84, sk42) or the plane easting and northing (gk), UTF-8,\n"
    "UTF-16 with its byte order mark, or code page 1251; a field may be quoted with '\"'.\n"
    "Blank lines and lines whose first character other than a blank is '#' are copied\n"
    "through. With --from gpx: the wpt, rtept and trkpt points of GPX 1.0 or 1.1 files.";

constexpr const char* kFooter =
    "Output, one row per input line:\n"
    "  line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status\n"
    "  gk_easting is the Proj4 X (with the zone digits), gk_northing the Proj4 Y; with\n"
    "  --northing-first they swap places. With several input files a 'file' column follows\n"
    "  'line', with --from gpx a 'name' column, then the --keep columns; each scale of\n"
    "  --sheets adds a 'sheet_<scale>' column before 'status'; status is 'ok' or the\n"
    "  reason the point failed. With --format gpx: a GPX 1.1 file of the converted\n"
    "  points as waypoints (from a GPX input: its routes and tracks, every point with its\n"
    "  own elements); kml: a KML 2.2 document of them as placemarks, every column a typed\n"
    "  field;"
    " geojson: a GeoJSON FeatureCollection (RFC 7946) with a feature per point line,\n"
    "  every column a typed property and no geometry where the point failed. The shift\n"
    "  used is named in the KML document's description and the GeoJSON's 'sk42batch'.\n"
    "  With --sheet-bounds: sheet;south;west;north;east;status.\n"
    "With --to: line, wgs84_lat, wgs84_lon, then per system <system>_lat;<system>_lon, or\n"
    "  for a plane <system>_zone;_north;_easting;_northing (SK-42's plane: sk42-gk).\n"
    "Systems: between SK-42 and WGS84 the --shift; between any other two the chain of\n"
    "GOST 32453-2017 through PZ-90.11 (its Appendix A for SK-42, SK-95 and PZ-90.11 to\n"
    "WGS84; EPSG 7705 for GSK-2011). Planes as EPSG's: false easting zone * 1,000,000 +\n"
    "500,000 m, 250,000 m in GSK-2011's 3-degree zones. Example, Moscow's SK-42 plane\n"
    "point to GSK-2011's 3-degree plane:\n"
    "  echo '13413462.158;6181692.689' | sk42batch --from gk --zone-width 3 --to gsk2011-gk\n"
    "Shifts: gost-2001 is GOST R 51794-2001 (EPSG:1267), the window's; gost-2008 is\n"
    "GOST R 51794-2008 (EPSG:5044), which replaced it; they differ by up to 1.1 m.\n"
    "GIS programs (GDAL, QGIS, PROJ's cs2cs with EPSG:4284) pick gost-2008 for points in\n"
    "Russia: with the default gost-2001, their WGS84 differs from ours by up to 1.1 m.\n"
    "Exit status: 0 all points converted, 1 some point failed (named on standard error),\n"
    "2 a usage error, an unreadable input or an unwritable output.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "sk42batch: %s\n", message.c_str());
    return kUsageOrFileError;
}

// "gsk2011,gsk2011-gk" as systems, in the order given, each once.
bool ParseTargets(const std::string& list, std::vector<TBatchSystem>& targets) {
    targets.clear();
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string word = list.substr(start, comma - start);
        const auto known = std::find_if(kTargetSystems.begin(), kTargetSystems.end(),
                                        [&](const TBatchSystem& system) { return system.word == word; });
        if (known == kTargetSystems.end() ||
            std::find(targets.begin(), targets.end(), *known) != targets.end())
            return false;
        targets.push_back(*known);
        start = comma + 1;
    }
    return !targets.empty();
}

// "100k,10k" as scales, in the order given.
bool ParseSheetScales(const std::string& list, std::vector<TSheetScale>& scales) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const auto scale = SheetScaleFromName(std::string_view(list).substr(start, comma - start));
        if (!scale) return false;
        scales.push_back(*scale);
        start = comma + 1;
    }
    return true;
}

// The corners of each named sheet, one row each; a name that is no sheet is also named
// on standard error.
int WriteSheetBounds(const std::vector<std::string>& names, const TBatchOptions& options,
                     const std::string& output) {
    TOutputSink sink;
    std::string error;
    if (!sink.Open(output, error)) return Fail(error);
    const TRemoveOnInterrupt guard(sink.TemporaryPath());
    std::fputs(SheetBoundsHeader(options).c_str(), sink.File());
    bool failed = false;
    for (const auto& name : names) {
        std::string row;
        const TBatchLine line = SheetBoundsLine(name, options, row);
        std::fputs(row.c_str(), sink.File());
        if (!line.failure.empty())
            std::fprintf(stderr, "sk42batch: %s: %s\n", name.c_str(), line.failure.c_str());
        failed |= !line.failure.empty();
    }
    if (!sink.Commit(error)) return Fail(error);
    return failed ? kSomeFailed : kAllConverted;
}

// Opens every input before any is converted, so that a missing file changes nothing, and
// closes a regular file again: the run opens those one at a time, so any number of them
// can be given.
bool CheckInputs(const std::vector<std::string>& names, std::vector<TBatchInput>& inputs,
                 std::string& error) {
    const std::vector<std::string> named = names.empty() ? std::vector<std::string>{"-"} : names;
    for (const auto& name : named) {
        std::string reason;
        std::FILE* file = name == "-" ? stdin : OpenInputFile(name, reason);
        TFileIdentity identity;
        if (file && !IdentifyOpenFile(file, identity)) reason = std::strerror(errno);
        const bool reopened = file && file != stdin && identity.regular;
        if (reopened) std::fclose(file);
        if (!file || !reason.empty()) {
            error = "cannot read " + name + ": " + reason;
            return false;
        }
        if (identity.directory) {
            error = "cannot read " + name + ": " + std::strerror(EISDIR);
            return false;
        }
        inputs.push_back({name, identity, reopened ? nullptr : file});
    }
    return true;
}

// The input that is the same regular file as the output, if any: writing would destroy
// it, or (appending to it) never reach its end.
const TBatchInput* InputThatIs(const TFileIdentity& output,
                               const std::vector<TBatchInput>& inputs) {
    if (!output.regular) return nullptr;
    for (const auto& input : inputs)
        if (input.identity == output) return &input;
    return nullptr;
}

std::string InputName(const TBatchInput& input) {
    return input.name == "-" ? std::string("standard input") : input.name;
}

// "3,4" or "lat,lon": two fields by position from 1 or by header name.
bool ParseColumns(const std::string& list, std::array<TFieldRef, 2>& columns) {
    const std::size_t comma = list.find(',');
    if (comma == std::string::npos || list.find(',', comma + 1) != std::string::npos) return false;
    const std::string parts[2] = {list.substr(0, comma), list.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        const std::string& part = parts[i];
        if (part.empty()) return false;
        int position = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), position);
        if (error == std::errc() && end == part.data() + part.size()) {
            if (position < 1) return false;
            columns[i] = {position, {}};
        } else {
            columns[i] = {0, part};
        }
    }
    return columns[0].position != columns[1].position || columns[0].position == 0;
}

// "tab" or one character that no coordinate text holds.
bool ParseDelimiter(const std::string& text, char& delimiter) {
    if (text == "tab") {
        delimiter = '\t';
        return true;
    }
    constexpr std::string_view kInTexts = ".+-\"'#";
    const unsigned char c = text.size() == 1 ? text[0] : 0;
    if (!std::ispunct(c) || kInTexts.find(c) != std::string_view::npos) return false;
    delimiter = static_cast<char>(c);
    return true;
}

// What the command line asks for.
struct TCommand {
    TBatchOptions options;
    std::string output;                   // empty for standard output
    std::vector<std::string> files;       // empty for standard input
    std::vector<std::string> sheetNames;  // --sheet-bounds instead of converting
    bool sidecars = false;                // GIS files beside the CSV output
};

// The option texts that are read after parsing, as the checks of combinations need them.
struct TOptionTexts {
    std::string delimiter, sheets, columns, to;
    int zone = 0;
};

// The words an option takes and the value each stands for, in the order help lists
// them. Only the words are accepted: the transformer alone would take the values too.
template <class Value>
using TWords = std::vector<std::pair<std::string, Value>>;

template <class Value>
CLI::Option* TakeWords(CLI::Option* option, const TWords<Value>& words) {
    std::vector<std::string> names;
    for (const auto& word : words) names.push_back(word.first);
    // A transform runs before those added earlier: the membership check comes first.
    return option->transform(CLI::CheckedTransformer(words).description(""))
        ->transform(CLI::IsMember(names))
        ->type_name("TEXT");
}

// Every option with its help text, bound to where its value goes.
void DeclareOptions(CLI::App& app, TCommand& command, TOptionTexts& texts) {
    TBatchOptions& options = command.options;
    TakeWords<TBatchSource>(
        app.add_option("--from", options.from,
                       "the system of the input (needed unless --sheet-bounds); gk, sk95-gk, "
                       "gsk2011-gk are the Gauss-Kruger planes of SK-42, SK-95 and GSK-2011"),
        {{"wgs84", TBatchSource::Wgs84},
         {"sk42", TBatchSource::Sk42},
         {"gk", TBatchSource::Gk},
         {"sk95", TBatchSource::Sk95},
         {"sk95-gk", TBatchSource::Sk95Gk},
         {"gsk2011", TBatchSource::Gsk2011},
         {"gsk2011-gk", TBatchSource::Gsk2011Gk},
         {"pz90.11", TBatchSource::Pz9011},
         {"gpx", TBatchSource::Gpx}});
    app.add_option("--to", texts.to,
                   "what the rows hold after the WGS84 columns, a comma list of sk42, gk, sk95, "
                   "sk95-gk, gsk2011, gsk2011-gk, pz90.11 (default: the SK-42 columns)");
    TakeWords<TZoneWidth>(
        app.add_option("--zone-width", options.zoneWidth,
                       "3 or 6: the width in degrees of the Gauss-Kruger zones of every plane "
                       "(default 6); an easting's digits cannot tell them apart"),
        {{"6", TZoneWidth::Six}, {"3", TZoneWidth::Three}});
    app.add_option("--zone", texts.zone,
                   "for a plane input: the zone of its points (the easting carries its digits, "
                   "or none); otherwise the zone of every plane point instead of the point's "
                   "own; 1 to 60, or to 120 in 3-degree zones");
    app.add_option("--delimiter", texts.delimiter,
                   "the field separator of input and output: one character, or 'tab' "
                   "(default: ';' or a tab in, ';' out)");
    app.add_flag("--header", options.header, "the first line of each input is a header row");
    app.add_option("--columns", texts.columns,
                   "A,B: the two coordinate fields of wider rows, by position from 1 or, with "
                   "--header, by header name (default: rows of exactly two fields)");
    app.add_flag("--keep", options.keep,
                 "carry the rows' other fields into the output after 'line' (GeoJSON, KML: "
                 "as properties), named by the header row; one named 'name' names the "
                 "GPX and KML points (with --header and --columns)");
    app.add_flag("--decimal-comma", options.decimalComma, "write numbers with a decimal comma");
    TakeWords<TBatchShift>(
        app.add_option("--shift", options.shift,
                       "the SK-42 to WGS84 shift: gost-2001 (the window's) or gost-2008"),
        kShiftWords);
    app.add_flag("--northing-first", options.northingFirst,
                 "plane pairs are read and written as northing, then easting");
    TakeWords<TBatchFormat>(
        app.add_option("--format", options.format,
                       "the output: csv; gpx or kml, the converted points in WGS84; geojson, "
                       "every point line as a feature with typed properties"),
        kFormatWords);
    app.add_flag("--south", options.south, "gk: the plane points lie south of the equator");
    app.add_flag("--dms", options.dms, "write angles as degrees, minutes and seconds");
    app.add_flag("--sidecars", command.sidecars,
                 "with -o FILE.csv: also write FILE.csvt (the column types), FILE.vrt (GDAL's "
                 "point layers in WGS84, SK-42 and, with --zone, its plane) and, with --zone, "
                 "FILE.prj (the plane), each system with the shift used");
    app.add_option("-o,--output", command.output,
                   "write to this file instead of standard output (replaced only when "
                   "complete); - for standard output");
    app.add_option("--sheets", texts.sheets,
                   "map sheet columns of the SK-42 point, a comma list of the scales "
                   "1m,500k,200k,100k,50k,25k,10k,5k,2k");
    auto* sheetBounds = app.add_option("--sheet-bounds", command.sheetNames,
                                       "write the SK-42 corners of these map sheets instead");
    // The corners are no conversion: none of its options applies.
    for (const char* conversion : {"--from", "--format", "--sheets", "--zone", "--south", "--shift",
                                   "--northing-first", "--dms", "--header", "--keep"})
        sheetBounds->excludes(conversion);
    app.add_option("FILE", command.files,
                   "input files, read in order (standard input when none or -)")
        ->excludes(sheetBounds);
    app.set_version_flag("--version", "sk42batch " SK42_VERSION);
}

// The rules between options that the parser cannot state; throws CLI11's errors.
void CheckCombinations(const CLI::App& app, const TOptionTexts& texts, TBatchOptions& options) {
    const bool fromGiven = app.count("--from") > 0;
    if (app.count("--south") > 0 && !SourceSystem(options.from).plane)
        throw CLI::ValidationError("--south", "only with a plane input (gk, sk95-gk, gsk2011-gk)");
    if (app.count("--zone") > 0 &&
        (texts.zone < 1 || texts.zone > StateMaxZone(options.zoneWidth)))
        throw CLI::ValidationError("--zone", "1 to " + std::to_string(StateMaxZone(options.zoneWidth)) +
                                                 " in zones of this width");
    if (app.count("--to") > 0 && !ParseTargets(texts.to, options.to))
        throw CLI::ValidationError(
            "--to", "a comma list of different sk42, gk, sk95, sk95-gk, gsk2011, gsk2011-gk, pz90.11");
    if (!fromGiven && app.count("--sheet-bounds") == 0) throw CLI::RequiredError("--from");
    if (app.count("--delimiter") > 0 && !ParseDelimiter(texts.delimiter, options.delimiter))
        throw CLI::ValidationError("--delimiter",
                                   "one punctuation character other than . + - \" ' #, or tab");
    if (options.decimalComma && options.delimiter == ',')
        throw CLI::ValidationError("--decimal-comma", "not with --delimiter ,");
    if (options.decimalComma && options.format == TBatchFormat::GeoJson)
        throw CLI::ValidationError("--decimal-comma",
                                   "not with --format geojson, whose numbers have a point");
    if (options.decimalComma && options.format == TBatchFormat::Kml)
        throw CLI::ValidationError("--decimal-comma",
                                   "not with --format kml, whose numbers have a point");
    if (options.header && options.from == TBatchSource::Gpx)
        throw CLI::ValidationError("--header", "not with --from gpx");
    if (app.count("--columns") > 0) {
        std::array<TFieldRef, 2> columns;
        if (!ParseColumns(texts.columns, columns))
            throw CLI::ValidationError("--columns",
                                       "two different fields: positions from 1 or names");
        if ((columns[0].position == 0 || columns[1].position == 0) && !options.header)
            throw CLI::ValidationError("--columns", "names need --header");
        if (options.from == TBatchSource::Gpx)
            throw CLI::ValidationError("--columns", "not with --from gpx");
        options.columns = columns;
    }
    if (options.keep && !(options.header && options.columns))
        throw CLI::ValidationError("--keep", "only with --header and --columns");
    if (!texts.sheets.empty() && !ParseSheetScales(texts.sheets, options.sheets))
        throw CLI::ValidationError("--sheets", "scales are 1m,500k,200k,100k,50k,25k,10k,5k,2k");
}

// The files beside a CSV output are for GDAL's CSV reader, which needs its file name,
// numbers with a point and one of its delimiters.
void CheckSidecars(const TCommand& command) {
    const TBatchOptions& options = command.options;
    if (!command.sidecars) return;
    if (options.format != TBatchFormat::Csv || !IsCsvPath(command.output))
        throw CLI::ValidationError("--sidecars", "only with --format csv and -o FILE.csv");
    if (options.dms || options.decimalComma)
        throw CLI::ValidationError("--sidecars",
                                   "not with --dms or --decimal-comma: GIS programs read "
                                   "decimal numbers with a point");
    if (options.BeyondTheWindow())
        throw CLI::ValidationError("--sidecars",
                                   "only with the SK-42 columns in 6-degree zones, from wgs84, "
                                   "sk42, gk or gpx");
    const char delimiter = options.delimiter;
    if (delimiter != kAnyDelimiter && delimiter != ',' && delimiter != '\t')
        throw CLI::ValidationError("--sidecars", "only with the delimiter ';', ',' or tab");
}

// Reads the command line into command; an exit status when the program ends here (help,
// version, a usage error).
std::optional<int> ParseCommandLine(int argc, char** argv, TCommand& command) {
    CLI::App app{kDescription};
    app.footer(kFooter);
    TOptionTexts texts;
    DeclareOptions(app, command, texts);
    try {
        app.parse(argc, argv);
        CheckCombinations(app, texts, command.options);
        CheckSidecars(command);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kAllConverted : kUsageOrFileError;
    }
    if (app.count("--zone")) command.options.zone = texts.zone;
    if (command.output == "-") command.output.clear();  // standard output, as for input
    command.options.fileColumn = command.files.size() > 1;
    return std::nullopt;
}

bool SidecarsOf(const TCommand& command, const TBatchSummary& summary,
                std::vector<TSidecarFile>& sidecars, std::string& message) {
    TBatchOptions options = command.options;
    options.keptNames = summary.keptNames;
    if (GisSidecars(options, command.output, sidecars, message)) return true;
    message = "cannot write the files beside " + command.output + ": " + message;
    return false;
}

// A file written aside and put in place when complete, as the output is.
bool WriteWhole(const TSidecarFile& file, std::string& message) {
    TOutputSink sink;
    if (!sink.Open(file.path, message)) return false;
    const TRemoveOnInterrupt guard(sink.TemporaryPath());
    if (std::fwrite(file.text.data(), 1, file.text.size(), sink.File()) != file.text.size()) {
        message = sink.WriteFailure(std::strerror(errno));
        return false;
    }
    return sink.Commit(message);
}

int ConvertFiles(const TCommand& command) {
    const std::string& output = command.output;
    std::vector<TBatchInput> inputs;
    std::string error;
    if (!CheckInputs(command.files, inputs, error)) return Fail(error);
    TFileIdentity outputInfo;
    const bool outputExists = output.empty() ? IdentifyOpenFile(stdout, outputInfo)
                                             : IdentifyNamedFile(output, outputInfo);
    if (const TBatchInput* same = outputExists ? InputThatIs(outputInfo, inputs) : nullptr)
        return Fail((output.empty() ? "standard output" : "output file") +
                    std::string(" is input file ") + InputName(*same));
    try {
        LoadProjLibrary(ProjLibFileName, true);
    } catch (const EOSError& missing) {
        return Fail(missing.what());
    }
    TOutputSink sink;
    if (!sink.Open(output, error)) return Fail(error);
    const TRemoveOnInterrupt guard(sink.TemporaryPath());

    bool regularInputs = true;
    for (const auto& input : inputs) regularInputs = regularInputs && input.identity.size > 0;
    const bool progress = regularInputs && IsTerminal(stderr);
    const TBatchSummary summary =
        RunBatch(command.options, inputs, sink.File(), UsableCores(), progress);

    if (!summary.writeError.empty()) return Fail(sink.WriteFailure(summary.writeError));
    if (!summary.readError.empty()) return Fail("cannot read " + summary.readError);
    std::vector<TSidecarFile> sidecars;
    if (command.sidecars && !SidecarsOf(command, summary, sidecars, error)) return Fail(error);
    if (!sink.Commit(error)) return Fail(error);
    for (const TSidecarFile& sidecar : sidecars)
        if (!WriteWhole(sidecar, error)) return Fail(error);
    return summary.failed > 0 ? kSomeFailed : kAllConverted;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = PrepareProcess(argc, argv);
    std::vector<char*> argumentTexts;
    for (auto& argument : arguments) argumentTexts.push_back(argument.data());
    TCommand command;
    if (const std::optional<int> status =
            ParseCommandLine(static_cast<int>(argumentTexts.size()), argumentTexts.data(), command))
        return *status;
    if (!command.sheetNames.empty())
        return WriteSheetBounds(command.sheetNames, command.options, command.output);
    return ConvertFiles(command);
}
