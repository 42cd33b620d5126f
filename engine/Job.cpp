/*
 * Checks a job's options for conflicts and builds the conversion its points go through. Validate
 * runs six checks in a fixed order; each appends an (option, message) problem for every rule the
 * job breaks, so the list keeps that order and one option can get several problems. The format
 * helpers map output formats to their words and file endings, and the word lists are built from
 * the built-in system table in its own order. PointConversion adds WGS 84 or the fixed old columns
 * to the requested outputs; UsesShift, HasPlane, CheckDeclination and CheckTables all read the
 * outputs through it.
 */
#include "Job.h"

#include <algorithm>

#include "GisSidecars.h"

namespace {

void CheckConversion(const TJob& job, std::vector<TJobProblem>& problems) {
    const TJobConversion& conversion = job.conversion;
    // --south is taken only with a plane input of a built-in system; a system file's plane is
    // refused as well.
    if (conversion.south && (!conversion.from.plane || conversion.from.system->local))
        problems.push_back({"--south", "only with a plane input (" + PlaneWords() + ")"});
    // The zone count is worked out before the check because the message names the range, such as 1
    // to N for the chosen width.
    const int32_t zones = ZoneCount(conversion.zoneWidth);
    if (conversion.zone && !ZoneInRange(*conversion.zone, conversion.zoneWidth))
        problems.push_back({"--zone", "1 to " + std::to_string(zones) + " in zones of this width"});
    // Every equal pair adds its own problem: outputs a,b,a give one, and a,a,a give three (i=1
    // with j=0, then i=2 with j=0 and j=1).
    for (std::size_t i = 0; i < conversion.to.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (conversion.to[i] == conversion.to[j])
                problems.push_back({"--to", "a comma list of different " + TargetWords()});
    // GIS layers are written per zone of a Gauss-Kruger plane, each with one system of one
    // shift to WGS 84, which a user datum's own shift and its base's are not; a drawing has
    // no system and takes it.
    const TOutputFormat format = job.output.format;
    // Layers here are the table formats other than Xlsx, Ods and Dxf.
    const bool layers = IsLayerFormat(format) && format != TOutputFormat::Dxf;
    if (layers) {
        // A datum on the input or on any output is enough to refuse the format.
        bool datum = conversion.from.system->datum != nullptr;
        for (const TEndpoint& output : conversion.to) datum = datum || output.system->datum;
        if (datum)
            problems.push_back({"--format", "not " + FormatWord(format) +
                                                " with a system file of a shift, whose layers "
                                                "would need two shifts: csv, xlsx, ods, "
                                                "geojson, gpx, kml or dxf"});
    }
    // A key's plane is our zone's plane turned and scaled, which no coordinate system of
    // a GIS file holds; a drawing has none and takes it.
    if (layers)
        for (const TEndpoint& output : conversion.to)
            if (output.plane && output.system->local && output.system->local->key) {
                // Only the first output with a key plane is reported; the break keeps a second key
                // output from adding the same message.
                problems.push_back({"--format", "not " + FormatWord(format) +
                                                    " with a key system file's plane, which no "
                                                    "GIS coordinate system holds: csv, xlsx, ods, "
                                                    "geojson, gpx, kml or dxf"});
                break;
            }
    // A shift chosen where none runs would change nothing and yet stand in the metadata.
    if (conversion.shift && !job.UsesShift())
        problems.push_back({"--shift",
                            "only where a step joins SK-42 and WGS84: from sk42 or gk, or to "
                            "them from wgs84 or gpx (the other systems go through PZ-90.11)"});
}

// Checks how the input text and the numbers are written, and which options the GPX and layer
// inputs take.
void CheckTexts(const TJob& job, std::vector<TJobProblem>& problems) {
    const TJobOutput& output = job.output;
    const bool gpx = job.input.format == TInputFormat::Gpx;
    // kAnyDelimiter means no delimiter was chosen, so only a chosen one is tested against
    // DelimiterAllowed.
    if (job.input.delimiter != kAnyDelimiter && !DelimiterAllowed(job.input.delimiter))
        problems.push_back({"--delimiter", kDelimiterRule});
    if (output.decimalComma && job.input.delimiter == ',')
        problems.push_back({"--decimal-comma", "not with --delimiter ,"});
    if (output.decimalComma && output.format == TOutputFormat::GeoJson)
        problems.push_back(
            {"--decimal-comma", "not with --format geojson, whose numbers have a point"});
    if (output.decimalComma && output.format == TOutputFormat::Kml)
        problems.push_back(
            {"--decimal-comma", "not with --format kml, whose numbers have a point"});
    if (job.input.header && gpx) problems.push_back({"--header", "not with --from gpx"});
    if (const auto& columns = job.input.columns) {
        // A coordinate position of 0 is a column given by name, as the message says, and names
        // need a header row to be found in.
        if ((columns->at(0).position == 0 || columns->at(1).position == 0) && !job.input.header)
            problems.push_back({"--columns", "names need --header"});
        if (gpx) problems.push_back({"--columns", "not with --from gpx"});
    }
    const bool layer = job.input.format == TInputFormat::Layer;
    if (layer && job.input.header)
        problems.push_back({"--header", "not with a layer input, whose fields are named"});
    if (layer && job.input.columns)
        problems.push_back({"--columns", "not with a layer input, whose points are its geometry"});
    if (!job.input.sheet.empty() && job.input.format != TInputFormat::Sheet && !layer)
        problems.push_back({"--sheet", "only with a spreadsheet or layer input"});
    // --keep is taken with any layer input, and otherwise only when --header and --columns are
    // both given.
    if (job.input.keep && !layer && !(job.input.header && job.input.columns))
        problems.push_back({"--keep", "only with --header and --columns"});
    // GPX points bring their own heights, so only line inputs need a height column for --heights.
    if (job.input.heights && !job.input.heightColumn && !gpx)
        problems.push_back(
            {"--heights", "only with a height field: --columns A,B,H or --from gpx (its ele)"});
    if (job.input.heightColumn && job.input.heightColumn->position == 0 && !job.input.header)
        problems.push_back({"--columns", "names need --header"});
}

// A day the magnetic model has, and a model to read.
void CheckDeclination(const TJob& job, std::vector<TJobProblem>& problems) {
    // Without a date for the declination there is nothing to check.
    if (!job.output.declination) return;
    const TConversion point = job.PointConversion();
    // The compass output is the one SheetsOutput picks by index from the point conversion's
    // outputs, which hold WGS 84 or the old columns as well.
    const TEndpoint& compass = point.to[job.SheetsOutput()];
    if (compass.plane && compass.system->local)
        problems.push_back(
            {"--declination",
             "not for a system file's plane, which has no grid convergence of ours"});
    // The model is asked at the fixed point 0, 0 only to learn whether it refuses this day; the
    // value itself is not used.
    const TDeclinationResult result = MagneticDeclination(0, 0, *job.output.declination);
    if (result.refusal != TDeclinationRefusal::None)
        problems.push_back(
            {"--declination", DeclinationRefusalText(result, *job.output.declination)});
}

// Workbooks and layers are files of their own format, written by name; their numbers
// are typed, and a layer's points are its numbers.
void CheckTables(const TJob& job, std::vector<TJobProblem>& problems) {
    const TJobOutput& output = job.output;
    // Text formats have no fixed ending or typed numbers, so everything below is for table formats
    // only.
    if (!IsTableFormat(output.format)) return;
    const std::string word = FormatWord(output.format);
    // The file's ending must be the format's word, so --format xlsx needs -o FILE.xlsx.
    if (!HasExtension(output.path, "." + word))
        problems.push_back({"--format", "needs -o FILE." + word});
    if (output.decimalComma)
        problems.push_back(
            {"--decimal-comma", "not with --format " + word + ", whose numbers are typed"});
    if (output.dms && IsLayerFormat(output.format))
        problems.push_back({"--dms", "not with --format " + word + ", whose points are numbers"});
    // The remaining rules are for DXF drawings only.
    if (output.format != TOutputFormat::Dxf) return;
    const TConversion point = job.PointConversion();
    const auto plane =
        std::find_if(point.to.begin(), point.to.end(), [](const TEndpoint& to) { return to.plane; });
    // A system file's plane has no zones: all its points are drawn.
    const bool local = plane != point.to.end() && plane->system->local;
    // Only the first plane output is looked at. If it belongs to a system file, no zone is needed;
    // otherwise a zone and a plane output are both required.
    if (!local && (!job.conversion.zone || plane == point.to.end()))
        problems.push_back({"--format", "dxf needs --zone and a plane among the outputs"});
}

// A name that ends in another format's word would be opened as that format and fail; a
// table format's own ending is CheckTables' rule.
void CheckEnding(const TJob& job, std::vector<TJobProblem>& problems) {
    const TJobOutput& output = job.output;
    const auto named = FormatOfEnding(output.path);
    // Nothing is reported when the name has no known ending, when its ending matches the format,
    // or for table formats. For example, csv with -o out.gpx is reported as a gpx name.
    if (!named || *named == output.format || IsTableFormat(output.format)) return;
    problems.push_back({"--format", FormatWord(output.format) + " does not write -o " +
                                        output.path + ", a " + FormatWord(*named) + " name"});
}

// The files beside a CSV output are for GDAL's CSV reader, which needs its file name,
// numbers with a point and one of its delimiters.
void CheckSidecars(const TJob& job, std::vector<TJobProblem>& problems) {
    const TJobOutput& output = job.output;
    if (!output.sidecars) return;
    const char* const option = "--sidecars";
    if (output.format != TOutputFormat::Csv || !IsCsvPath(output.path))
        problems.push_back({option, "only with --format csv and -o FILE.csv"});
    if (output.dms || output.decimalComma)
        problems.push_back({option,
                            "not with --dms or --decimal-comma: GIS programs read decimal numbers "
                            "with a point"});
    const TEndpoint& from = job.conversion.from;
    // Only WGS 84 and SK-42 inputs are taken, which the message lists as wgs84, sk42, gk or gpx.
    const bool windowSystems = from.system->id == kWgs84Id || from.system->id == kSk42Id;
    if (!job.OldColumns() || job.conversion.zoneWidth != TZoneWidth::Six || !windowSystems)
        problems.push_back({option,
                            "only with the SK-42 columns in 6-degree zones, from wgs84, sk42, gk "
                            "or gpx"});
    const char delimiter = job.input.delimiter;
    // An unchosen delimiter passes; a chosen one must be a comma or a tab.
    if (delimiter != kAnyDelimiter && delimiter != ',' && delimiter != '\t')
        problems.push_back({option, "only with the delimiter ';', ',' or tab"});
}

}  // namespace

// Any format other than the four text formats counts as a table, including any format added to the
// enum later.
bool IsTableFormat(TOutputFormat format) {
    switch (format) {
        case TOutputFormat::Csv:
        case TOutputFormat::Gpx:
        case TOutputFormat::GeoJson:
        case TOutputFormat::Kml:
            return false;
        default:
            return true;
    }
}

// Layers are the table formats that are not workbooks; Dxf counts here, and CheckConversion sets
// it apart on its own.
bool IsLayerFormat(TOutputFormat format) {
    return IsTableFormat(format) && format != TOutputFormat::Xlsx && format != TOutputFormat::Ods;
}

std::string FormatWord(TOutputFormat format) {
    // The first word in kFormatWords for the format wins; the result is an empty string when the
    // format has none.
    for (const auto& [word, each] : kFormatWords)
        if (each == format) return word;
    return {};
}

std::optional<TOutputFormat> FormatOfEnding(const std::string& path) {
    // The first word whose ending matches the path gives the format, so the order of kFormatWords
    // settles overlapping endings.
    for (const auto& [word, format] : kFormatWords)
        if (HasExtension(path, "." + word)) return format;
    return std::nullopt;
}

std::string DefaultCreator() { return "sk42batch " SK42_VERSION; }

// A comma-separated list of the plane words of the built-in plane systems, in table order, for
// messages.
std::string PlaneWords() {
    std::string words;
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (system->plane) words += (words.empty() ? "" : ", ") + system->planeWord;
    return words;
}

// Each built-in system except WGS 84 by its id, with a plane system's plane word right after it.
std::string TargetWords() {
    std::string words;
    for (const TSystemPtr& system : BuiltInSystems().All()) {
        if (system->id == kWgs84Id) continue;
        words += (words.empty() ? "" : ", ") + system->id;
        if (system->plane) words += ", " + system->planeWord;
    }
    return words;
}

// Every check runs even after a problem is found, so all problems are reported together.
std::vector<TJobProblem> TJob::Validate() const {
    std::vector<TJobProblem> problems;
    CheckConversion(*this, problems);
    CheckTexts(*this, problems);
    CheckTables(*this, problems);
    CheckSidecars(*this, problems);
    CheckDeclination(*this, problems);
    CheckEnding(*this, problems);
    return problems;
}

// Uses the point conversion rather than the requested outputs, so the WGS 84 output added there
// counts as a step that may join SK-42 and WGS 84.
bool TJob::UsesShift() const {
    const TConversion point = PointConversion();
    for (const TEndpoint& output : point.to)
        if (ShiftJoins(*point.from.system, *output.system)) return true;
    return false;
}

// A GPX input gives heights only when they were asked for. A line input needs a height column, and
// its heights default to ellipsoidal.
std::optional<THeightKind> TJob::Heights() const {
    if (input.format == TInputFormat::Gpx) return input.heights;
    if (!input.heightColumn) return std::nullopt;
    return input.heights.value_or(THeightKind::Ellipsoidal);
}

// A plane counts only when it belongs to a built-in system; system files' planes do not.
bool TJob::HasPlane() const {
    const TConversion point = PointConversion();
    if (point.from.plane && !point.from.system->local) return true;
    for (const TEndpoint& output : point.to)
        if (output.plane && !output.system->local) return true;
    return false;
}

// Systems read from user files, without repeats (compared as pointers), the input's first and then
// the outputs' in order.
std::vector<TSystemPtr> TJob::LocalSystems() const {
    std::vector<TSystemPtr> systems;
    const auto add = [&systems](const TSystemPtr& system) {
        if (UserFileOf(*system) &&
            std::find(systems.begin(), systems.end(), system) == systems.end())
            systems.push_back(system);
    };
    add(conversion.from.system);
    for (const TEndpoint& output : conversion.to) add(output.system);
    return systems;
}

TConversion TJob::PointConversion() const {
    TConversion point;
    point.from = conversion.from;
    point.zone = conversion.zone;
    point.width = conversion.zoneWidth;
    point.south = conversion.south;
    point.shift = Shift();
    // An absent height kind compares unequal to Egm96, so normal heights are used only when they
    // were chosen.
    point.normalHeights = Heights() == THeightKind::Egm96;
    const TSystemTable& systems = BuiltInSystems();
    const TEndpoint wgs84{systems.At(kWgs84Id), false};
    // With the old columns the requested outputs are ignored and the three fixed ones are used,
    // which name no outputs.
    if (OldColumns()) {
        // In the window's order: SK-42, its plane, then WGS 84.
        const TSystemPtr sk42 = systems.At(kSk42Id);
        point.to = {{sk42, false}, {sk42, true}, wgs84};
        point.namesOutputs = false;
    } else {
        // Otherwise WGS 84 always comes first, and the requested outputs follow in their order.
        point.to = {wgs84};
        point.to.insert(point.to.end(), conversion.to.begin(), conversion.to.end());
    }
    return point;
}
