// sk42batch: converts files of points, one per line, between WGS84, SK-42 and
// Gauss-Kruger coordinates, reading each field exactly as the window does. The command
// line becomes an engine job; this file holds only its options, its messages on standard
// error and its exit codes.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ByteSink.h"
#include "Describe.h"
#include "FitCommand.h"
#include "GdalSource.h"
#include "Job.h"
#include "LineReader.h"
#include "Process.h"
#include "Proj4.h"
#include "Run.h"
#include "SheetBounds.h"
#include "StderrObserver.h"
#include "SystemFile.h"
#include "SystemFiles.h"
#include "TableSink.h"

namespace {

// The three exit statuses. Fail returns 2; ConvertFiles and WriteSheetBounds return 1 when any
// point or sheet failed; app.exit's zero (help, version) becomes 0.
constexpr int kAllConverted = 0, kSomeFailed = 1, kUsageOrFileError = 2;

// The program's description, with the longest line it reads.
std::string Description() {
    // The MiB figure is the byte limit shifted right by 20, which is integer division by
    // 1,048,576. A limit of 8,388,608 bytes reads "8 MiB (8388608 bytes)", and a limit that is no
    // whole number of MiB prints its MiB figure rounded down.
    return "Converts points between WGS84, SK-42 and SK-42 Gauss-Kruger coordinates, and the\n"
           "other Russian state systems: SK-95, GSK-2011, PZ-90.11 and their planes.\n"
           "Input: one point per line, two fields separated by ';' or a tab (or --delimiter):\n"
           "latitude and longitude (wgs84, sk42) or the plane easting and northing (gk), UTF-8,\n"
           "UTF-16 with its byte order mark, or code page 1251; a field may be quoted with '\"'.\n"
           "Blank lines and lines whose first character other than a blank is '#' are copied\n"
           "through. A line longer than " +
           std::to_string(TLineReader::kLineLimit >> 20) + " MiB (" +
           std::to_string(TLineReader::kLineLimit) +
           " bytes) fails as 'line too long'\n"
           "and the rest of it is skipped. With --from gpx: the wpt, rtept and trkpt points of\n"
           "GPX 1.0 or 1.1 files.\n"
           "Files that GDAL reads, by their extension: .xlsx, .xls and .ods sheets (the first,\n"
           "or --sheet NAME), each row a line of its cells, the columns chosen as for text\n"
           "(--header, --columns; a cell's text is read as a field's: DMS and decimal commas\n"
           "work); .gpkg, .shp, .tab, .mif, .dxf, .kml, .geojson and .fgb layers (the first,\n"
           "or --layer NAME),\n"
           "each feature's point taken as --from says (a feature that is no point fails as\n"
           "'not a point: LineString'), its attributes kept with --keep, each feature numbered\n"
           "from 1 in the line column. A layer whose coordinate system is not the one --from\n"
           "(and --zone) names stops the run with both named; one without a system is taken\n"
           "as --from says.";
}

// CLI11 prints this after the option list in --help, below the Description text passed to the App.
constexpr const char* kFooter =
    "Output, one row per input line:\n"
    "  line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status\n"
    "  zone, north, gk_easting and gk_northing are SK-42's plane in 6-degree zones; with\n"
    "  --zone-width 3 they are sk42_gk3_zone;sk42_gk3_north;sk42_gk3_easting;\n"
    "  sk42_gk3_northing. gk_easting is the Proj4 X (with the zone digits), gk_northing the\n"
    "  Proj4 Y; with --northing-first they swap places. With several input files a 'file'\n"
    "  column follows 'line', with --from gpx a 'name' column, then the --keep columns;\n"
    "  status is 'ok' or the reason the point failed. With --format gpx: a GPX 1.1 file\n"
    "  of the converted points as waypoints (from a GPX input: its routes and tracks,\n"
    "  every point with its own elements), each column an element of its extensions; kml:\n"
    "  a KML 2.2 document of them as placemarks, every column a typed field; geojson: a\n"
    "  GeoJSON FeatureCollection (RFC 7946) with a feature per point line, every column a\n"
    "  typed property and no geometry where the point failed. The GPX metadata, the KML\n"
    "  document's description and the GeoJSON's 'sk42batch' member name the shift where a\n"
    "  step used it and the zone width where the run has a plane; the KML document is\n"
    "  named as the file.\n"
    "  xlsx, ods: every point line a row of typed cells under a header row, 1,048,576 rows\n"
    "  a sheet ('points', then 'points 2' and so on). gpkg, shp, tab, mif: a point layer\n"
    "  for each coordinate system of the rows, of the rows that have its point, every\n"
    "  column a typed attribute: 'FILE' in WGS84, 'FILE_<system>' (FILE_sk42) and\n"
    "  'FILE_<system>_gk<width>_zone<n>' (FILE_sk42_gk6_zone7, '_south' below the\n"
    "  equator) for each zone of a plane, 'FILE_<file>' for a system file's projection\n"
    "  (FILE_msk: a key's plane has no system GIS files hold), FILE being the output's\n"
    "  name; each system is sk42batch's own (a system file's on its base) with the one\n"
    "  shift to WGS84 that the rows' WGS84 columns have. A shp or tab layer is a file set\n"
    "  of its own beside FILE (FILE_sk42.shp, .dbf, .prj);\n"
    "  tab and mif text is in code page 1251. Their field names have at most 10 bytes: the\n"
    "  column name with wgs84 w84, gsk2011 g11, pz9011 p11, _gk6 _6, _gk3 _3, _easting _e,\n"
    "  _northing _n, _north _h, _zone _z, sheet_ sh, _convergence _cv,\n"
    "  _direction_correction _dc and declination decl, cut at 10 bytes, a repeated one\n"
    "  ending in _2, _3 (gk_easting gk_e, sk95_gk6_zone sk95_6_z, wgs84_lat w84_lat).\n"
    "  MapInfo keeps a point to about 5 mm (its integer grid) and writes the shift in its\n"
    "  own form: its points are within 2 cm, its fields exact. dxf (with --zone): the\n"
    "  points of the first plane of the rows in that zone as POINT entities, each with a\n"
    "  TEXT label of its name column where there is one; all of them, without --zone,\n"
    "  where the first plane is a system file's projection or key.\n"
    "  With --sheet-bounds: sheet;south;west;north;east;status.\n"
    "With --to: line, wgs84_lat, wgs84_lon, then per system <system>_lat;<system>_lon, or\n"
    "  for a plane <system>_gk<width>_zone;_north;_easting;_northing (sk42_gk6_easting,\n"
    "  gsk2011_gk3_easting), the system as --to names it without its '.' (pz9011_lat).\n"
    "Column names are letters, digits and '_', as GIS programs and SQL take them.\n"
    "Heights (--columns A,B,H, or GPX ele with --heights): after each system's columns\n"
    "  <system>_height, metres above its ellipsoid (wgs84_height after wgs84_lon; a plane's\n"
    "  system's after its plane columns), carried in three dimensions by every shift; GPX\n"
    "  waypoints get it as ele. With --heights egm96 the input's heights are approximate\n"
    "  normal heights above the EGM96 geoid, and normal_height_egm96 follows the systems'\n"
    "  columns (GPX ele: it): EGM96, not the state quasigeoid; Baltic 1977 normal heights\n"
    "  differ by decimetres to about a metre. The run stops when PROJ's data folders lack\n"
    "  egm96_15.gtx (Debian: proj-data). Without heights the rows have no height columns.\n"
    "--sheets: the sheets of the first system after the WGS84 columns, each scale a column\n"
    "  before 'status': sheet_<scale> of the SK-42 point without --to, and with it\n"
    "  <system>_sheet_<scale> of the first system of --to (of a plane: its geodetic point).\n"
    "--declination DAY: after them declination, then <plane>_convergence and\n"
    "  <plane>_direction_correction (gk_ without --to, else as the plane columns), degrees,\n"
    "  east positive; the correction (declination less convergence) turns a grid bearing\n"
    "  into a compass bearing. WMM2025 has the days of 2025.0 to 2030.0.\n"
    "Zone widths: an easting's digits cannot tell 3-degree zones from 6-degree ones:\n"
    "  Moscow is 7413462 in 6-degree zone 7 and 13413462 in 3-degree zone 13, which is also\n"
    "  an easting of 6-degree zone 13, so a 3-degree file read without --zone-width 3 comes\n"
    "  out 'ok' at the wrong place. Give the width; the outputs name it.\n"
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
    "EPSG codes: SK-42 4284, SK-95 4200, GSK-2011 7683, PZ-90.11 9475, WGS84 4326. At\n"
    "Moscow, PROJ 9.1's own choice between them (cs2cs EPSG:4284 EPSG:4326) is ours for\n"
    "SK-95 and for SK-42 with gost-2008, 0.69 m off ours for SK-42 with gost-2001 and for\n"
    "PZ-90.11 to WGS84, 0.2 m off for GSK-2011 to WGS84 or SK-42. --describe prints the\n"
    "transformation that sk42batch runs, for cct, GDAL, PostGIS, pyproj, Dask and PDAL.\n"
    "Exit status: 0 all points converted, 1 some point failed (named on standard error),\n"
    "2 a usage error, an unreadable input or an unwritable output.\n";

// Returns the usage-or-file status, so callers can end with "return Fail(...)". Every message
// carries the program's name as its prefix on standard error.
int Fail(const std::string& message) {
    std::fprintf(stderr, "sk42batch: %s\n", message.c_str());
    return kUsageOrFileError;
}

// The input's word, or the system or plane a word names.
constexpr std::string_view kGpxWord = "gpx";

// The words --from takes: WGS 84's first, then the table's systems and planes, then gpx.
std::vector<std::string> SourceWords() {
    // A reference into the built-in table. SourceWords, FromHelp and EndpointOf all list or look
    // up systems through it.
    const TSystemTable& systems = BuiltInSystems();
    // WGS 84 goes first whatever its place in the table, and the loop skips it so that it is not
    // listed twice.
    std::vector<std::string> words = {std::string(kWgs84Id)};
    for (const TSystemPtr& system : systems.All()) {
        if (system->id == kWgs84Id) continue;
        words.push_back(system->id);
        // A system's plane word is offered only where the system has a plane. An alias is listed
        // on its own test, right after it.
        if (system->plane) words.push_back(system->planeWord);
        if (!system->planeAlias.empty()) words.push_back(system->planeAlias);
    }
    // "gpx" names an input format, not a system. ReadTexts tests for it before EndpointOf, so it
    // never reaches the table.
    words.emplace_back(kGpxWord);
    return words;
}

// Joins SourceWords with ", " and no leading separator: words x, y, z give "x, y, z".
std::string JoinedSourceWords() {
    std::string words;
    for (const std::string& word : SourceWords()) words += (words.empty() ? "" : ", ") + word;
    return words;
}

// "gk, sk95-gk, gsk2011-gk are the Gauss-Kruger planes of SK-42, SK-95 and GSK-2011 (gk
// also sk42-gk)".
std::string FromHelp() {
    // Caption names of the systems that have a plane, in table order. They become the "list" part
    // of the --from help.
    std::vector<std::string> names;
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (system->plane) names.push_back(system->captions.name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    std::string aliases;
    // Each system with a plane alias adds "planeWord also alias", comma-separated, for the
    // parenthesis of the help text.
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (!system->planeAlias.empty())
            aliases +=
                (aliases.empty() ? "" : ", ") + system->planeWord + " also " + system->planeAlias;
    return "the system of the input (needed unless --sheet-bounds); " + PlaneWords() +
           " are the Gauss-Kruger planes of " + list + " (" + aliases + ")";
}

// A system file read once for the run, so that its geodetic system and its plane, named
// apart, are one system.
const std::variant<TSystemPtr, std::string>& ReadSystemOnce(const std::string& path) {
    // A function-local cache keyed by the path text as given. It holds a read failure's reason as
    // well as a system, so no file is read twice in a run. References into a std::map stay valid
    // across later insertions, so callers may keep the returned reference. "msk.sys" and
    // "./msk.sys" are different keys.
    static std::map<std::string, std::variant<TSystemPtr, std::string>> read;
    const auto found = read.find(path);
    // Reached only when find failed, so emplace always inserts.
    return found != read.end() ? found->second
                               : read.emplace(path, ReadSystemFile(path)).first->second;
}

// A system word, or the system of the system file of that name: a key's or projection's
// plane, a datum's geodetic system, or with "-gk" after the file's name a datum's plane;
// the reason otherwise, empty for a word that names neither a system nor a file.
std::variant<TEndpoint, std::string> EndpointOf(const std::string& word) {
    // Built-in words are tried first, so a file that happens to bear a system word's name is never
    // read as a system file.
    if (const std::optional<TEndpoint> known = BuiltInSystems().Find(word)) return *known;
    constexpr std::string_view kPlane = "-gk";
    // The word without its last three characters; std::min keeps the subtraction from wrapping for
    // short words. "msk.sys-gk" gives "msk.sys", and "ab" gives "".
    const std::string file = word.substr(0, word.size() - std::min(word.size(), kPlane.size()));
    // The length test rules out "-gk" alone, which would name a file "". The file must exist as a
    // system file before it is read.
    if (word.size() > kPlane.size() && word.ends_with(kPlane) && NamesSystemFile(file)) {
        const auto& read = ReadSystemOnce(file);
        // Only a file with a datum yields a plane through "-gk". Any other case falls through, and
        // the whole word, "-gk" included, is tried as a file name.
        if (const auto* system = std::get_if<TSystemPtr>(&read); system && (*system)->datum)
            return TEndpoint{*system, true};
    }
    // The empty reason means the word names neither a system nor a file. Callers replace it with
    // their own rule text.
    if (!NamesSystemFile(word)) return std::string();
    const auto& read = ReadSystemOnce(word);
    // A file without a datum (a key or a projection) is taken as a plane. A datum file named bare
    // is its geodetic system.
    if (const auto* system = std::get_if<TSystemPtr>(&read))
        return TEndpoint{*system, !(*system)->datum};
    // The reading failure's own reason, which callers pass on unchanged.
    return std::get<std::string>(read);
}

// "gsk2011,gsk2011-gk,msk.sys" as outputs, in the order given, each once (a system file by
// its file's name, which names its columns); WGS 84's columns are always there. The reason
// when the list is none.
std::optional<std::string> ParseTargets(const std::string& list, std::vector<TEndpoint>& targets) {
    // The one message for every malformed list: an unknown word, a duplicate, or WGS 84.
    const std::string rule = "a comma list of different " + TargetWords() + " or system files";
    // Cleared first, so the vector holds only this list's targets.
    targets.clear();
    std::size_t start = 0;
    // The "<=" makes the part after the last comma, even an empty one, a word too. "a," yields "a"
    // and then "", and the empty word goes through EndpointOf like any other.
    while (start <= list.size()) {
        // find returns npos when no comma is left; min clamps it to the length, so substr runs to
        // the end and start passes the length, ending the loop. For "a,b": word "a", start 2; then
        // comma 3, word "b", start 4.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string word = list.substr(start, comma - start);
        const auto endpoint = EndpointOf(word);
        if (const auto* reason = std::get_if<std::string>(&endpoint))
            return reason->empty() ? rule : *reason;
        // Past the reason test, the variant holds an endpoint.
        const TEndpoint& target = std::get<TEndpoint>(endpoint);
        // Two targets clash when they are equal or share the word that names their columns, since
        // their columns would carry the same names.
        for (const TEndpoint& earlier : targets)
            if (earlier == target || earlier.Word() == target.Word()) return rule;
        // WGS 84's columns are written in every row, so naming it as a target is a usage error.
        if (target.system->id == kWgs84Id) return rule;
        targets.push_back(target);
        start = comma + 1;
    }
    if (targets.empty()) return rule;
    return std::nullopt;
}

// "100k,10k" as scales, in the order given.
bool ParseSheetScales(const std::string& list, std::vector<TSheetScale>& scales) {
    // Same comma walk as ParseTargets. Scales are appended to what the vector already holds;
    // ReadTexts calls this only for a non-empty text.
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        // A string_view slice, so no string is built for each piece.
        const auto scale = SheetScaleFromName(std::string_view(list).substr(start, comma - start));
        // The first name that is no scale ends parsing with false, and ReadTexts then throws.
        if (!scale) return false;
        scales.push_back(*scale);
        start = comma + 1;
    }
    return true;
}

// The corners of each named sheet, one row each; a name that is no sheet is also named
// on standard error.
int WriteSheetBounds(const std::vector<std::string>& names, const TJob& job) {
    // The sink is opened before any sheet is computed, so an unwritable output ends with status 2
    // and no rows.
    TOutputSink sink;
    std::string error;
    if (!sink.Open(job.output.path, error)) return Fail(error);
    // The guard is built from the sink's temporary path and held until the function returns.
    const TRemoveOnInterrupt guard(sink.TemporaryPath());
    // The header and every row are collected in one string, then written in a single Write.
    std::string text = SheetBoundsHeader(job);
    bool failed = false;
    for (const auto& name : names) {
        std::string reason;
        // A name that is no sheet is reported and skipped. The other rows are still written and
        // committed, and the run ends with status 1.
        if (!SheetBoundsLine(name, job, text, reason)) {
            std::fprintf(stderr, "sk42batch: %s: %s\n", name.c_str(), reason.c_str());
            failed = true;
        }
    }
    // The steps run in this order: write the text, finish the sink, call OutlastInterrupts, and
    // commit last. The named output changes only after all the text is in the sink.
    if (!sink.Write(text, error)) return Fail(sink.WriteFailure(error));
    if (!sink.Finish(error)) return Fail(error);
    OutlastInterrupts();
    if (!sink.Commit(error)) return Fail(error);
    return failed ? kSomeFailed : kAllConverted;
}

std::string InputName(const TRunInput& input) {
    // "-" is how the input list names standard input; messages spell it out.
    return input.name == "-" ? std::string("standard input") : input.name;
}

// "3,4", "lat,lon" or "lat,lon,h": two fields by position from 1 or by header name, and a
// third, the height, where there is one; no position twice.
bool ParseColumns(const std::string& list, std::array<TFieldRef, 2>& columns,
                  std::optional<TFieldRef>& height) {
    // Each comma-separated part becomes a field reference: position 1 or more with an empty name,
    // or position 0 with the part as the header name.
    std::vector<TFieldRef> fields;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string part = list.substr(start, comma - start);
        // An empty part, as in "3," or ",4", fails the whole list.
        if (part.empty()) return false;
        int position = 0;
        // from_chars reads a leading integer. The branch below treats the part as a position only
        // if the whole part was digits and the value fit in an int.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), position);
        // "3a" and a number too large for int both fall to the name branch. "-1" and "0" parse,
        // then fail the next test.
        if (error == std::errc() && end == part.data() + part.size()) {
            if (position < 1) return false;
            fields.push_back({position, {}});
        } else {
            // Position 0 marks a field chosen by header name.
            fields.push_back({0, part});
        }
        start = comma + 1;
    }
    // Two coordinate fields, or those two and a height; one or four parts fail.
    if (fields.size() != 2 && fields.size() != 3) return false;
    // Only positions are compared, so "lat,lat" passes here. "2,2" and "1,2,1" fail.
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (fields[i].position != 0 && fields[i].position == fields[j].position) return false;
    columns = {fields[0], fields[1]};
    // The third field, when present, is the height column; otherwise any earlier height reference
    // is cleared.
    height = fields.size() == 3 ? std::optional(fields[2]) : std::nullopt;
    return true;
}

// "tab" or one character; which characters can separate fields is the job's rule.
bool ParseDelimiter(const std::string& text, char& delimiter) {
    // size() counts bytes, so a character of several UTF-8 bytes is refused like any longer text.
    if (text != "tab" && text.size() != 1) return false;
    // "tab" maps to '\t'; any other accepted text is its single byte.
    delimiter = text == "tab" ? '\t' : text[0];
    return true;
}

// What the command line asks for.
struct TCommand {
    // The conversion settings. The sheet-bounds, describe and fit paths also read from it.
    TJob job;
    std::vector<std::string> files;       // empty for standard input
    std::vector<std::string> sheetNames;  // --sheet-bounds instead of converting
    bool describe = false;                // --describe instead of converting
    TFitCommand fit;                      // with fitting, --fit instead of converting
    // Set in ReadFitTexts from whether --fit was given. main tests it before anything else.
    bool fitting = false;
};

// The option texts that are read after parsing, as the job needs them.
struct TOptionTexts {
    // Raw texts that CLI11 stores unparsed. ReadTexts and ReadFitTexts turn them into job values
    // after parsing, since several need the system table or system files.
    std::string from, delimiter, sheets, columns, to, declination;
    // The default matches the help's "default similarity", and the IsMember check on --model keeps
    // the word to four known ones.
    std::string model = "similarity", known, local, exclude;
    // Stays 0 unless given; ReadTexts copies it into the job only when --zone was on the command
    // line.
    int zone = 0;
};

// The words an option takes and the value each stands for, in the order help lists
// them. Only the words are accepted: the transformer alone would take the values too.
template <class Value>
using TWords = std::vector<std::pair<std::string, Value>>;

// Binds a fixed word list to an option. The option accepts only the listed words and stores the
// value each word maps to.
template <class Value>
CLI::Option* TakeWords(CLI::Option* option, const TWords<Value>& words) {
    // The bare words for the membership check, in the list's order.
    std::vector<std::string> names;
    for (const auto& word : words) names.push_back(word.first);
    // A transform runs before those added earlier: the membership check comes first.
    return option->transform(CLI::CheckedTransformer(words).description(""))
        ->transform(CLI::IsMember(names))
        ->type_name("TEXT");
}

TWords<TShift> ShiftWords() {
    // One word per entry of kShifts, in that order, which is the order help shows them.
    TWords<TShift> words;
    for (TShift shift : kShifts) words.emplace_back(std::string(ShiftWord(shift)), shift);
    return words;
}

// The options of --fit, which converts nothing.
void DeclareFitOptions(CLI::App& app, TCommand& command, TOptionTexts& texts,
                       CLI::Option* sheetBounds) {
    // The --fit value is the path of the common points file, stored in the fit command.
    auto* fit = app.add_option(
        "--fit", command.fit.points,
        "fit a local system to the common points of this file (- for standard input) instead of "
        "converting: rows of a name, the local easting and northing and the --known plane's "
        "(--model tmerc: or the --known system's lat, lon; --model helmert7: local lat, lon, "
        "height and the --known system's); prints the parameters and residuals, and -o "
        "writes the system file");
    // --fit is refused together with --sheet-bounds.
    fit->excludes(sheetBounds);
    // Every conversion option here is declared before DeclareFitOptions runs, so each lookup finds
    // its option. get_option_no_throw returns null rather than throwing for a name not declared.
    for (const char* conversion :
         {"--from", "--to", "--format", "--sheets", "--declination", "--describe", "--shift",
          "--dms", "--keep", "--columns", "--decimal-comma", "--sidecars"})
        if (CLI::Option* option = app.get_option_no_throw(conversion)) fit->excludes(option);
    // The check keeps the word to these four, which ReadFitTexts dereferences through
    // FitModelFromWord without testing. needs(fit) makes --model without --fit a usage error, as
    // for the options below.
    app.add_option("--model", texts.model,
                   "with --fit: similarity (4 parameters), affine (6), helmert7 (a seven-"
                   "parameter shift between geodetic systems) or tmerc (a transverse Mercator "
                   "on the --known system: central meridian, scale, false easting and "
                   "northing; default similarity)")
        ->check(CLI::IsMember({"similarity", "affine", "helmert7", "tmerc"}))
        ->needs(fit);
    // Resolved in ReadFitTexts against the built-in table only; a system file is not taken here.
    app.add_option("--known", texts.known,
                   "with --fit: the system the points are known in: a plane (" + PlaneWords() +
                       ") for a key, a geodetic system for helmert7, either for tmerc")
        ->needs(fit);
    app.add_option("--local", texts.local,
                   "with --fit --model helmert7: the system whose ellipsoid the local "
                   "coordinates are on (default: the --known system's)")
        ->needs(fit);
    app.add_option("--exclude", texts.exclude,
                   "with --fit: a comma list of point names left out of the fit (their "
                   "residuals still shown)")
        ->needs(fit);
    // Written straight into the fit command, unlike the texts read after parsing.
    app.add_option("--name", command.fit.name,
                   "with --fit -o: the name the system file gives the system")
        ->needs(fit);
}

// Every option with its help text, bound to where its value goes.
void DeclareOptions(CLI::App& app, TCommand& command, TOptionTexts& texts) {
    // A shorthand for the bindings below that write straight into the job.
    TJob& job = command.job;
    // Bound as raw text, because a word may name a system file that is read only in ReadTexts.
    app.add_option(
           "--from", texts.from,
           FromHelp() + ": one of " + JoinedSourceWords() + ", or a system file (see the README)")
        ->type_name("TEXT");
    app.add_option("--to", texts.to,
                   "what the rows hold after the WGS84 columns, a comma list of " + TargetWords() +
                       " or system files (default: the SK-42 columns)");
    // "6" is listed first, as the default the help names, and maps to TZoneWidth::Six.
    TakeWords<TZoneWidth>(
        app.add_option("--zone-width", job.conversion.zoneWidth,
                       "3 or 6: the width in degrees of the Gauss-Kruger zones of every plane "
                       "(default 6); an easting's digits cannot tell them apart"),
        {{"6", TZoneWidth::Six}, {"3", TZoneWidth::Three}});
    // Read as an int by CLI11; its range is checked later, not here.
    app.add_option("--zone", texts.zone,
                   "for a plane input: the zone of its points (the easting carries its digits, "
                   "or none); otherwise the zone of every plane point instead of the point's "
                   "own; 1 to 60, or to 120 in 3-degree zones");
    app.add_option("--delimiter", texts.delimiter,
                   "the field separator of input and output: one character, or 'tab' "
                   "(default: ';' or a tab in, ';' out)");
    // A flag applied to every input file, not only the first.
    app.add_flag("--header", job.input.header, "the first line of each input is a header row");
    app.add_option("--columns", texts.columns,
                   "A,B or A,B,H: the two coordinate fields of wider rows and the height field "
                   "(metres; an empty one is no height), by position from 1 or, with --header, "
                   "by header name (default: rows of exactly two fields)");
    // kHeightWords maps each accepted word to its THeightKind value.
    TakeWords<THeightKind>(
        app.add_option("--heights", job.input.heights,
                       "what the input's heights (the H of --columns, GPX ele) are: ellipsoidal "
                       "(the default, above the system's ellipsoid) or egm96 (above the EGM96 "
                       "geoid of PROJ's egm96_15.gtx, approximate Baltic 1977 normal heights: "
                       "EGM96, not the state quasigeoid); GPX ele is read only with it"),
        kHeightWords);
    app.add_flag("--keep", job.input.keep,
                 "carry the rows' other fields into the output after 'line' (GeoJSON, KML: "
                 "as properties), named by the header row; one named 'name' (or "
                 "--name-column) names the GPX and KML points (with --header and --columns)");
    app.add_option("--name-column", job.input.nameColumn,
                   "with --keep: the kept column whose values name the GPX and KML points "
                   "(default: name)");
    app.add_flag("--decimal-comma", job.output.decimalComma, "write numbers with a decimal comma");
    // Only the shift words are accepted; each maps to its TShift value.
    TakeWords<TShift>(
        app.add_option("--shift", job.conversion.shift,
                       "the SK-42 to WGS84 shift: gost-2001 (the window's) or gost-2008; only "
                       "where a step joins SK-42 and WGS84"),
        ShiftWords());
    app.add_flag("--northing-first", job.input.northingFirst,
                 "plane pairs are read and written as northing, then easting");
    // When --format is absent, ParseCommandLine takes the format from the output's ending.
    TakeWords<TOutputFormat>(
        app.add_option("--format", job.output.format,
                       "the output: csv; gpx or kml, the converted points in WGS84; geojson, "
                       "every point line as a feature with typed properties; xlsx or ods, a "
                       "workbook; gpkg, shp, tab or mif, point layers; dxf, a drawing of one "
                       "zone's plane points (these need -o FILE.<format>)"),
        kFormatWords);
    app.add_flag("--south", job.conversion.south, "gk: the plane points lie south of the equator");
    app.add_flag("--dms", job.output.dms, "write angles as degrees, minutes and seconds");
    app.add_flag("--sidecars", job.output.sidecars,
                 "with -o FILE.csv: also write FILE.csvt (the column types), FILE.vrt (GDAL's "
                 "point layers in WGS84, SK-42 and, with --zone, its plane) and, with --zone, "
                 "FILE.prj (the plane), each system with the shift used");
    // "-" is accepted here and emptied after parsing, which is how the job marks standard output.
    app.add_option("-o,--output", job.output.path,
                   "write to this file instead of standard output (replaced only when "
                   "complete); - for standard output");
    app.add_option("--sheets", texts.sheets,
                   "map sheet columns of the first system after the WGS84 columns (SK-42 "
                   "without --to, the first of --to with it), a comma list of the scales "
                   "1m,500k,200k,100k,50k,25k,10k,5k,2k");
    app.add_option(
        "--declination", texts.declination,
        "columns after the sheets': the WMM2025 magnetic declination at the point "
        "of --sheets on this day (YYYY-MM-DD, 2025-01-01 to 2030-01-01), and the convergence and "
        "direction correction of its plane's grid, degrees east");
    // Two names for one option: a sheet for workbook inputs, a layer for layer inputs.
    app.add_option("--sheet,--layer", command.job.input.sheet,
                   "the sheet of an xlsx, xls or ods input, or the layer of a layer input, to "
                   "read (the first without it)");
    // The sheet names go into the command, not the job; a non-empty list turns the run into
    // WriteSheetBounds.
    auto* sheetBounds = app.add_option("--sheet-bounds", command.sheetNames,
                                       "write the SK-42 corners of these map sheets instead");
    // The corners are no conversion: none of its options applies.
    for (const char* conversion :
         {"--from", "--format", "--sheets", "--declination", "--zone", "--south", "--shift",
          "--northing-first", "--dms", "--header", "--keep", "--name-column", "--heights"})
        sheetBounds->excludes(conversion);
    // Also excluded by --fit, through the list in DeclareFitOptions.
    app.add_flag("--describe", command.describe,
                 "print, instead of converting, the PROJ pipeline of each conversion (in "
                 "longitude-latitude and in EPSG order), one shift per system where one "
                 "reproduces it, and the lines for cct, ogr2ogr, pyproj, Dask, PostGIS and PDAL")
        ->excludes(sheetBounds);
    // Must come after every conversion option, so its exclusion lookups find them.
    DeclareFitOptions(app, command, texts, sheetBounds);
    // Positional inputs. None means standard input, as ConvertFiles puts "-" in their place.
    app.add_option("FILE", command.files,
                   "input files, read in order (standard input when none or -)")
        ->excludes(sheetBounds);
    // get_option throws for an unknown name; both --fit and FILE are declared by this point.
    app.get_option("--fit")->excludes(app.get_option("FILE"));
    // SK42_VERSION is joined to the literal at compile time, so the macro must expand to a string
    // literal.
    app.set_version_flag("--version", "sk42batch " SK42_VERSION);
}

// The option texts into the job; throws CLI11's errors for a text that does not read.
void ReadTexts(const CLI::App& app, const TOptionTexts& texts, TJob& job) {
    // count() tells a given option from one left at its default, so no text is read unless it was
    // given.
    if (app.count("--from") > 0) {
        // "gpx" is tested before EndpointOf, so a file named gpx is never read as a system file.
        if (texts.from == kGpxWord) {
            job.input.format = TInputFormat::Gpx;
        } else {
            const auto endpoint = EndpointOf(texts.from);
            // An empty reason gets the hint about naming files by path; a file that failed to read
            // gets its own reason.
            if (const auto* reason = std::get_if<std::string>(&endpoint))
                throw CLI::ValidationError(
                    "--from",
                    "neither a word of " + JoinedSourceWords() +
                        (reason->empty() ? " nor a system file (named by its path: "
                                           "msk.sys, ./msk.txt)"
                                         : " nor a system file that reads (" + *reason + ")"));
            job.conversion.from = std::get<TEndpoint>(endpoint);
        }
    }
    if (app.count("--zone") > 0) job.conversion.zone = texts.zone;
    // ParseTargets fills the job's targets and returns a reason only on failure.
    if (app.count("--to") > 0)
        if (const auto reason = ParseTargets(texts.to, job.conversion.to))
            throw CLI::ValidationError("--to", *reason);
    // --from is required except with --sheet-bounds or --fit, so this is tested here instead of
    // being declared required.
    if (app.count("--from") == 0 && app.count("--sheet-bounds") == 0 && app.count("--fit") == 0)
        throw CLI::RequiredError("--from");
    if (app.count("--delimiter") > 0 && !ParseDelimiter(texts.delimiter, job.input.delimiter))
        throw CLI::ValidationError("--delimiter", kDelimiterRule);
    // The pair goes into a local and reaches the job only on success. The height reference is
    // written by ParseColumns directly.
    if (app.count("--columns") > 0) {
        std::array<TFieldRef, 2> columns;
        if (!ParseColumns(texts.columns, columns, job.input.heightColumn))
            throw CLI::ValidationError("--columns",
                                       "two or three different fields: positions from 1 or names");
        job.input.columns = columns;
    }
    // An empty --sheets text leaves the scale list empty instead of failing.
    if (!texts.sheets.empty() && !ParseSheetScales(texts.sheets, job.output.sheets))
        throw CLI::ValidationError("--sheets", "scales are 1m,500k,200k,100k,50k,25k,10k,5k,2k");
    if (app.count("--declination") > 0) {
        TCalendarDate date;
        // ReadIsoDate checks only the date form; the help's 2025 to 2030 range is left to the
        // job's checks.
        if (!ReadIsoDate(texts.declination, date))
            throw CLI::ValidationError("--declination", "a day as YYYY-MM-DD, such as 2026-12-17");
        job.output.declination = date;
    }
}

std::vector<std::string> CommaList(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Unlike the other comma walks, "<" means "" gives no names and a trailing comma adds none.
    // "a,,b" gives "a", "", "b".
    while (start < list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// The fit's request from the options it shares with conversions and its own.
void ReadFitTexts(const CLI::App& app, const TOptionTexts& texts, TCommand& command) {
    // Everything below applies only with --fit; otherwise nothing in the fit request is touched.
    command.fitting = app.count("--fit") > 0;
    if (!command.fitting) return;
    TFitRequest& request = command.fit.request;
    const TJob& job = command.job;
    // The IsMember check on --model guarantees a known word, so the optional is dereferenced
    // directly.
    request.model = *FitModelFromWord(texts.model);
    const bool shift = request.model == TFitModel::Helmert7;
    const bool tmerc = request.model == TFitModel::Tmerc;
    // Only built-in words are looked up here; an unknown word gives nullopt and fails below.
    const std::optional<TEndpoint> known = BuiltInSystems().Find(texts.known);
    // tmerc takes either kind. Otherwise plane must differ from shift: helmert7 (shift true)
    // refuses a plane, and similarity or affine (shift false) refuse a geodetic system. With
    // similarity and a geodetic --known, plane == shift is false == false, so the check throws.
    if (!known || (!tmerc && known->plane == shift))
        throw CLI::ValidationError("--known", tmerc   ? "a system or a plane: " + TargetWords()
                                              : shift ? "a geodetic system: " + TargetWords()
                                                      : "a plane: " + PlaneWords());
    request.known = *known;
    // The local coordinates' ellipsoid defaults to the known system's; --local overrides it below,
    // only for helmert7.
    request.localEllipsoid = known->system;
    if (app.count("--local") > 0) {
        const std::optional<TEndpoint> local = BuiltInSystems().Find(texts.local);
        if (!shift || !local || local->plane)
            throw CLI::ValidationError("--local", "with --model helmert7: a geodetic system");
        request.localEllipsoid = local->system;
    }
    // These settings come from the job ReadTexts has already filled, so ReadTexts must run first.
    if (app.count("--zone") > 0) request.zone = job.conversion.zone;
    request.width = job.conversion.zoneWidth;
    request.north = !job.conversion.south;
    request.delimiter = job.input.delimiter;
    request.header = job.input.header;
    request.northingFirst = job.input.northingFirst;
    request.excluded = CommaList(texts.exclude);
    // "-o -" leaves the output empty, the same as no -o.
    command.fit.output = job.output.path == "-" ? std::string() : job.output.path;
}

// Inputs that GDAL reads, by their names: layers or sheets, all of one kind.
void TakeInputFormat(const std::vector<std::string>& files, TJobInput& input) {
    // GPX files are GPX whatever their names.
    if (files.empty() || input.format == TInputFormat::Gpx) return;
    // nullopt for a name GDAL does not read, that is a text input.
    const std::optional<TInputFormat> first = GdalInputFormat(files.front());
    // Every file must give the same answer as the first, so text cannot be mixed with layers or
    // sheets.
    for (const std::string& file : files)
        if (GdalInputFormat(file) != first)
            throw CLI::ValidationError("FILE", "files of one kind: text, layers or spreadsheets");
    if (first) input.format = *first;
}

// Reads the command line into command; an exit status when the program ends here (help,
// version, a usage error).
std::optional<int> ParseCommandLine(int argc, char** argv, TCommand& command) {
    // The help text is built when the App is made, from the system table and the line limit.
    CLI::App app{Description()};
    app.footer(kFooter);
    TOptionTexts texts;
    DeclareOptions(app, command, texts);
    // The try covers ValidationErrors thrown below too, so they print and exit like CLI11's own.
    try {
        app.parse(argc, argv);
        ReadTexts(app, texts, command.job);
        ReadFitTexts(app, texts, command);
        // A fit returns here, before output format and file-column handling, which the fit does
        // not use.
        if (command.fitting) return std::nullopt;
        TakeInputFormat(command.files, command.job.input);
        // Emptied before the ending test, so "-" is never read as a file name's ending.
        if (command.job.output.path == "-") command.job.output.path.clear();
        // The output's ending names its format, as the window's "Save as..." takes it.
        if (app.count("--format") == 0)
            command.job.output.format =
                FormatOfEnding(command.job.output.path).value_or(TOutputFormat::Csv);
        // Sheet bounds write only CSV; an output whose ending names another format is refused.
        if (!command.sheetNames.empty() && command.job.output.format != TOutputFormat::Csv)
            throw CLI::ValidationError("--sheet-bounds",
                                       "writes CSV text, not -o " + command.job.output.path);
        // Only the first problem the job reports is shown.
        const std::vector<TJobProblem> problems = command.job.Validate();
        if (!problems.empty())
            throw CLI::ValidationError(problems.front().option, problems.front().text);
    } catch (const CLI::ParseError& error) {
        // app.exit prints help, version or the error. Help and version return 0, which maps to 0;
        // any other code maps to 2.
        return app.exit(error) == 0 ? kAllConverted : kUsageOrFileError;
    }
    // Two or more FILE arguments, "-" included, add the file column.
    command.job.output.fileColumn = command.files.size() > 1;
    return std::nullopt;
}

int ConvertFiles(const TCommand& command) {
    const std::string& output = command.job.output.path;
    std::vector<TRunInput> inputs;
    std::string error;
    // With no FILE arguments, a single "-" stands for standard input.
    const std::vector<std::string> named =
        command.files.empty() ? std::vector<std::string>{"-"} : command.files;
    for (const std::string& name : named) {
        // emplace_back makes the entry that CheckInput fills. The first input that fails ends the
        // run before any output is opened.
        if (!CheckInput(name, inputs.emplace_back(), error)) return Fail(error);
    }
    TFileIdentity outputInfo;
    // Compares standard output's identity with the inputs, catching a shell redirection onto an
    // input file.
    if (output.empty() && IdentifyOpenFile(stdout, outputInfo))
        if (const TRunInput* same = InputThatIs(outputInfo, inputs))
            return Fail("standard output is input file " + InputName(*same));
    // The message names the file written over only when it is not the -o path itself.
    if (const TInputWrittenOver same = InputWrittenOver(command.job, inputs); same.input)
        return Fail("output file " + (same.output == output ? "" : same.output + " ") +
                    "is input file " + InputName(*same.input));
    std::string temporary;
    // OpenJobOutput sets temporary, the path the guard below is built from.
    const std::unique_ptr<TByteSink> sink = OpenJobOutput(command.job, error, temporary);
    if (!sink) return Fail(error);
    const TRemoveOnInterrupt guard(temporary);

    bool regularInputs = true;
    // Any input whose identity size is 0 turns this off.
    for (const auto& input : inputs) regularInputs = regularInputs && input.identity.size > 0;
    // The observer's flag is true only for inputs that all have a size and a standard error that
    // is a terminal.
    TStderrObserver observer(regularInputs && IsTerminal(stderr));
    const TRunSummary summary = RunJob(command.job, inputs, *sink, observer, UsableCores());
    // Finish gets the failure count whatever the summary holds, before any error is reported.
    observer.Finish(summary.failed);
    // A run error means status 2, even after some points were converted.
    if (!summary.error.empty()) return Fail(summary.error);
    return summary.failed > 0 ? kSomeFailed : kAllConverted;
}

// The transformation instead of the conversion; its pipelines come from the steps the
// converter runs, which needs the projection library as a conversion does.
int Describe(const TJob& job) {
    try {
        // DescribeJob builds the whole text first; only then is it written to standard output.
        std::fputs(DescribeJob(job).c_str(), stdout);
    } catch (const EOSError& missing) {
        // An EOSError from the projection library becomes a status-2 message, as for any file
        // error.
        return Fail(missing.what());
    }
    return kAllConverted;
}

}  // namespace

int main(int argc, char** argv) {
    // PrepareProcess yields the arguments as owned strings, which must outlive argumentTexts.
    std::vector<std::string> arguments = PrepareProcess(argc, argv);
    std::vector<char*> argumentTexts;
    // data() of a non-const string gives the writable char* that CLI11's argv form takes.
    for (auto& argument : arguments) argumentTexts.push_back(argument.data());
    TCommand command;
    // A status means help, version or a usage error, and the program ends with it.
    if (const std::optional<int> status =
            ParseCommandLine(static_cast<int>(argumentTexts.size()), argumentTexts.data(), command))
        return *status;
    // Fit comes first, then sheet bounds, then describe, then conversion.
    if (command.fitting) return RunFit(command.fit);
    if (!command.sheetNames.empty()) return WriteSheetBounds(command.sheetNames, command.job);
    if (command.describe) return Describe(command.job);
    return ConvertFiles(command);
}
