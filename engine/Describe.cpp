#include "Describe.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <utility>
#include <vector>

#include "PointConverter.h"
#include "ProjWkt.h"
#include "SystemFile.h"

namespace {

// The definitions of every step that the converter runs, as it hands them to the library.
class TStepRecorder : public TStepListener {
  public:
    void BeforeStep(const TStep& step) override {
        steps_.emplace_back(step.fromDefinition, step.toDefinition);
    }
    void AfterStep(const TStep&, const TSystemPoint&, const TReason&) override {}
    const std::vector<std::pair<std::string, std::string>>& Steps() const { return steps_; }

  private:
    std::vector<std::pair<std::string, std::string>> steps_;
};

// An input point for which every step of the conversion to the output runs: Moscow, or
// on the central meridian of the zone given, in the conversion's hemisphere.
bool SamplePoint(const TConversion& conversion, const TEndpoint& output, double& x, double& y) {
    const auto zoned = [](const TEndpoint& endpoint) {
        return endpoint.plane && !endpoint.system->local;
    };
    if ((zoned(conversion.from) || zoned(output)) && !conversion.zone) return false;
    if (const auto& local = conversion.from.system->local) {
        // A key's origin, or the projection's false origin: the steps are the same anywhere.
        x = local->key ? local->key->localOrigin[0] : 0;
        y = local->key ? local->key->localOrigin[1] : 0;
    } else if (conversion.from.plane) {
        x = FalseEasting(*conversion.from.system, *conversion.zone, conversion.width);
        y = conversion.south ? 6700000 : 6180000;
    } else {
        x = conversion.zone ? CentralMeridian(*conversion.zone, conversion.width) : 37.62;
        y = conversion.south ? -30 : 55.75;
    }
    return true;
}

constexpr const char* kAxisSwap = " +step +proj=axisswap +order=2,1";

}  // namespace

std::optional<std::string> ConversionPipeline(const TConversion& conversion, std::size_t output,
                                              bool epsgOrder) {
    const TEndpoint& to = conversion.to.at(output);
    double x = 0, y = 0;
    if (!SamplePoint(conversion, to, x, y)) return std::nullopt;
    TConversion single = conversion;
    single.to = {to};
    TPointConverter converter(single);
    TStepRecorder recorder;
    TConvertedValues values;
    if (conversion.from.plane)
        converter.FromPlane(x, y, values, &recorder);
    else
        converter.FromGeodetic(x, y, values, &recorder);
    std::string pipeline = "+proj=pipeline";
    if (epsgOrder) pipeline += kAxisSwap;
    if (!conversion.from.plane) pipeline += " +step +proj=unitconvert +xy_in=deg +xy_out=rad";
    for (const auto& [from, into] : recorder.Steps()) pipeline += DefinitionSteps(from, into);
    if (!to.plane) pipeline += " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
    if (epsgOrder) pipeline += kAxisSwap;
    return pipeline;
}

namespace {

// The largest distance in metres between what two pipelines of degrees give, over Russia.
double LargestDistance(PJ_CONTEXT* context, const std::string& one, const std::string& other) {
    const TPj first(proj_create(context, one.c_str())), second(proj_create(context, other.c_str()));
    if (!first || !second) return HUGE_VAL;
    double largest = 0;
    for (double lat = 40; lat <= 82; lat += 3)
        for (double lon = 18; lon <= 190; lon += 8) {
            const PJ_COORD a = proj_trans(first.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
            const PJ_COORD b = proj_trans(second.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
            const double metres =
                111320 * std::hypot((a.lp.lam - b.lp.lam) * std::cos(lat * std::numbers::pi / 180),
                                    a.lp.phi - b.lp.phi);
            largest = std::max(largest, std::isfinite(metres) ? metres : HUGE_VAL);
        }
    return largest;
}

std::string DegreesPipeline(const std::string& steps) {
    return "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + steps +
           " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
}

// A system's geodetic definition with one shift to WGS 84 that reproduces what the
// conversion runs: its own towards WGS 84 where the shift joins the pair, else the chain
// through PZ-90.11 as one shift, where that holds to 0.1 mm over Russia.
std::optional<std::string> ShiftedDefinition(PJ_CONTEXT* context, const TSystem& system,
                                             const TSystem& other, TShift shift) {
    if (system.id == kWgs84Id) return std::string(ProjDefWGS84);
    if (ShiftJoins(system, other)) return OwnDefinition(system, shift);
    const std::string single =
        "+proj=longlat " + system.ellipsoid + " " + ShiftThroughPz9011(system) + " +no_defs";
    const TSystem& wgs84 = *BuiltInSystems().At(kWgs84Id);
    const std::string chain = DegreesPipeline(
        DefinitionSteps(DefinitionToPz9011(system).Text(), DefinitionToPz9011(wgs84).Text()));
    const std::string collapsed =
        DegreesPipeline(DefinitionSteps(single, std::string(ProjDefWGS84)));
    if (LargestDistance(context, chain, collapsed) > 1e-4) return std::nullopt;
    return single;
}

std::string ShiftTermOf(const std::string& definition) {
    const std::size_t start = definition.find("+towgs84=");
    if (start == std::string::npos) return {};
    return definition.substr(start, definition.find(' ', start) - start);
}

// The endpoint's definition with the shift of its geodetic one: its plane's in a zone.
std::string EndpointDefinition(const TEndpoint& endpoint, const std::string& geodetic, int32_t zone,
                               TZoneWidth width, bool north) {
    if (!endpoint.plane) return geodetic;
    std::string plane = endpoint.system->local
                            ? endpoint.system->local->projection
                            : PlaneDefinition(*endpoint.system, zone, width, north);
    const std::string term = ShiftTermOf(geodetic);
    if (!term.empty()) plane.insert(plane.rfind(" +no_defs"), " " + term);
    return plane;
}

std::string EndpointDefinition(const TEndpoint& endpoint, const TConversion& conversion,
                               const std::string& geodetic) {
    if (!endpoint.plane) return geodetic;
    return EndpointDefinition(endpoint, geodetic, *conversion.zone, conversion.width,
                              !conversion.south);
}

// The seven numbers of a definition's +towgs84.
TSevenParameters ShiftNumbers(const std::string& definition) {
    TSevenParameters numbers{};
    std::size_t at = definition.find("+towgs84=");
    if (at == std::string::npos) return numbers;
    at += 9;
    for (double& number : numbers) {
        const auto [end, error] =
            std::from_chars(definition.data() + at, definition.data() + definition.size(), number);
        if (error != std::errc()) break;
        at = static_cast<std::size_t>(end - definition.data()) + 1;
    }
    return numbers;
}

// A system joined to the input through PZ-90.11 while the input has its own shift to
// WGS 84 (SK-95 from SK-42): the rows' WGS 84 point is the input's shift applied to the
// chain's inverse, which, to first order, is one shift: the system's and the input's
// parameters to PZ-90.11 subtracted, the input's shift added. None where that misses the
// two steps by more than 0.1 mm over Russia.
std::optional<std::string> ThroughTheInput(PJ_CONTEXT* context, const TSystem& system,
                                           const TSystem& input, TShift shift) {
    const std::string own = OwnDefinition(input, shift);
    const TSevenParameters to = ShiftNumbers(DefinitionToPz9011(system).Text()),
                           from = ShiftNumbers(DefinitionToPz9011(input).Text()),
                           onward = ShiftNumbers(own);
    std::string term = "+towgs84=";
    for (std::size_t i = 0; i < to.size(); ++i) {
        char digits[32];
        const double sum = std::round((to[i] - from[i] + onward[i]) * 1e9) / 1e9;
        term.append(i ? "," : "").append(digits, std::to_chars(digits, digits + 32, sum).ptr);
    }
    const std::string single = "+proj=longlat " + system.ellipsoid + " " + term + " +no_defs";
    const std::string steps =
        DefinitionSteps(DefinitionToPz9011(system).Text(), DefinitionToPz9011(input).Text()) +
        DefinitionSteps(own, std::string(ProjDefWGS84));
    const std::string collapsed = DefinitionSteps(single, std::string(ProjDefWGS84));
    if (LargestDistance(context, DegreesPipeline(steps), DegreesPipeline(collapsed)) > 1e-4)
        return std::nullopt;
    return single;
}

// The name GIS programs show of the endpoint's system with the shift: "SK-95, sk42batch
// through PZ-90.11 / 6-degree Gauss-Kruger zone 7".
std::string SystemName(const TEndpoint& endpoint, const TEndpoint& other,
                       const TConversion& conversion) {
    std::string name = endpoint.system->captions.name + ", sk42batch ";
    name += ShiftJoins(*endpoint.system, *other.system)
                ? "shift " + std::string(ShiftWord(conversion.shift))
                : std::string("through PZ-90.11");
    if (endpoint.plane && !endpoint.system->local)
        name += " / " + std::to_string(WidthDegrees(conversion.width)) +
                "-degree Gauss-Kruger zone " + std::to_string(*conversion.zone) +
                (conversion.south ? " south" : "");
    return name;
}

// The PostGIS srid of a definition: WGS 84's own, or one of the user range made of the
// definition's text, so that descriptions of other runs loaded into the same database give
// the same system the same srid and another system (all but surely) another one.
int Srid(const std::string& definition) {
    if (definition == ProjDefWGS84) return 4326;
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char c : definition) hash = (hash ^ c) * 16777619u;
    return 900000 + static_cast<int>(hash % 99000);
}

std::string Line(const std::string& key, const std::string& value) {
    return "  " + key + ": " + value + "\n";
}

std::string Heading(const TConversion& conversion, const TEndpoint& to) {
    std::string text = conversion.from.Word() + " to " + to.Word();
    const TSystem &from = *conversion.from.system, &into = *to.system;
    if (!conversion.from.plane && !to.plane && from.epsg && into.epsg)
        text +=
            " (EPSG:" + std::to_string(from.epsg) + " to EPSG:" + std::to_string(into.epsg) + ")";
    if (conversion.zone && (conversion.from.plane || to.plane))
        text += ", zone " + std::to_string(*conversion.zone) + " of " +
                std::to_string(WidthDegrees(conversion.width)) + " degrees";
    if (ShiftJoins(from, into))
        text += ", shift " + std::string(ShiftWord(conversion.shift));
    else if (&DatumBase(from) != &DatumBase(into))
        text += ", through PZ-90.11";
    for (const TSystem* system : {&from, &into})
        if (system->datum && &from != &into) text += ", with the shift of " + system->id;
    return text + "\n";
}

// A text as one word of a POSIX shell, whatever it holds: in single quotes, each quote
// within closed, escaped and opened again.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A pipeline as the shell words cct takes it, one a term (cct reads a pipeline given as
// one word wrongly after its options), each quoted.
std::string ShellWords(std::string_view pipeline) {
    std::string words;
    for (std::size_t start = 0; start < pipeline.size();) {
        const std::size_t end = std::min(pipeline.find(' ', start), pipeline.size());
        if (end > start)
            words += (words.empty() ? "" : " ") + ShellQuoted(pipeline.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A text as a Python string literal: its backslashes, quotes and control characters
// escaped.
std::string PythonQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted.append(1, '\\').append(1, c);
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            quoted.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// A text as an SQL string literal of standard-conforming strings (PostgreSQL's default
// since 9.1): in single quotes, each quote within doubled; backslashes stand as they are.
std::string SqlQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The engines' lines of the lon-lat pipeline, the input's columns named as given. Each
// line quotes the pipeline for its language, whatever the pipeline holds.
std::string EngineLines(const std::string& pipeline, const char* x, const char* y) {
    const std::string xs(x), ys(y), python = PythonQuoted(pipeline);
    const std::string json =
        nlohmann::json(pipeline).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Line("cct", "cct -d 9 -z 0 -t 0 " + ShellWords(pipeline)) +
           Line("ogr2ogr", "ogr2ogr -f CSV converted.csv points.csv -oo X_POSSIBLE_NAMES=" + xs +
                               " -oo Y_POSSIBLE_NAMES=" + ys + " -lco GEOMETRY=AS_XY -ct " +
                               ShellQuoted(pipeline)) +
           Line("pyproj", "from pyproj import Transformer; x, y = Transformer.from_pipeline(" +
                              python + ").transform(" + xs + ", " + ys + ")") +
           Line("dask",
                "import dask.dataframe as dd; from pyproj import Transformer; convert = lambda "
                "part: part.assign(**dict(zip((\"x\", \"y\"), Transformer.from_pipeline(" +
                    python + ").transform(part[\"" + xs + "\"].to_numpy(), part[\"" + ys +
                    "\"].to_numpy())))); dd.read_csv(\"points-*.csv\").map_partitions(convert)"
                    ".to_csv(\"converted-*.csv\", index=False)") +
           Line("pdal", "{\"type\": \"filters.projpipeline\", \"coord_op\": " + json + "}");
}

// The shift lines of one system, and its PostGIS row.
std::string ShiftLines(PJ_CONTEXT* context, const TEndpoint& endpoint, const std::string& name,
                       const std::string& definition) {
    const std::string word = endpoint.Word();
    const int srid = Srid(definition);
    if (srid == 4326) return {};
    const std::string wkt1 = NamedWkt(context, definition, name, PJ_WKT1_GDAL);
    return Line("towgs84 " + word, definition) + Line("wkt1 " + word, wkt1) +
           Line("wkt2 " + word, NamedWkt(context, definition, name, PJ_WKT2_2019)) +
           Line("postgis row " + word,
                "INSERT INTO spatial_ref_sys (srid, auth_name, auth_srid, srtext, proj4text) "
                "VALUES (" +
                    std::to_string(srid) + ", 'sk42batch', " + std::to_string(srid) + ", " +
                    SqlQuoted(wkt1) + ", " + SqlQuoted(definition) +
                    ") ON CONFLICT (srid) DO NOTHING;");
}

// A user datum's shift leads to its base, whose own steps go on: no one shift to WGS 84
// stands for the two, and its WKT2 is bound to the base.
std::string DatumLines(const TConversion& conversion, const TEndpoint& to) {
    std::string text = Line("towgs84",
                            "none: a system file's shift leads to its base, not to WGS84; its "
                            "WKT2 is a BOUNDCRS to the base's EPSG system");
    for (const TEndpoint* endpoint : {&conversion.from, &to}) {
        const TSystem& system = *endpoint->system;
        if (!system.datum) continue;
        const std::string definition =
            endpoint->plane
                ? PlaneDefinition(system, *conversion.zone, conversion.width, !conversion.south)
                : "+proj=longlat " + system.ellipsoid + " +no_defs";
        text += Line("wkt2 " + endpoint->Word(), DatumWkt(system, definition));
    }
    return text;
}

std::string DescribeConversion(PJ_CONTEXT* context, const TConversion& conversion,
                               std::size_t output) {
    const TEndpoint& to = conversion.to[output];
    std::string text = Heading(conversion, to);
    const std::optional<std::string> pipeline = ConversionPipeline(conversion, output, false);
    if (!pipeline)
        return text + Line("pipeline", "one per zone: give --zone for the pipeline of its plane");
    text += Line("pipeline", *pipeline) +
            Line("pipeline-epsg", *ConversionPipeline(conversion, output, true));
    const bool plane = conversion.from.plane;
    text += EngineLines(*pipeline, plane ? "easting" : "lon", plane ? "northing" : "lat");
    const TSystem& from = *conversion.from.system;
    for (const TEndpoint* endpoint : {&conversion.from, &to})
        if (endpoint->system->local && endpoint->system->local->key)
            return text +
                   Line("towgs84",
                        "none: a key's plane is no PROJ definition; its WKT2 is "
                        "a derived projected system") +
                   Line("wkt2 " + endpoint->Word(), LocalWkt(*endpoint->system));
    if (from.datum || to.system->datum) return text + DatumLines(conversion, to);
    const auto fromShifted = ShiftedDefinition(context, from, *to.system, conversion.shift);
    const auto toShifted = ShiftedDefinition(context, *to.system, from, conversion.shift);
    if (!fromShifted || !toShifted)
        return text + Line("towgs84",
                           "none: no seven-parameter shift reproduces the chain to "
                           "0.1 mm, and PostGIS 3.3 runs no pipeline");
    const std::string source = EndpointDefinition(conversion.from, conversion, *fromShifted);
    const std::string target = EndpointDefinition(to, conversion, *toShifted);
    text +=
        ShiftLines(context, conversion.from, SystemName(conversion.from, to, conversion), source) +
        ShiftLines(context, to, SystemName(to, conversion.from, conversion), target);
    const char* x = plane ? "easting" : "lon";
    const char* y = plane ? "northing" : "lat";
    return text +
           Line("postgis",
                "SELECT *, ST_X(g) AS x, ST_Y(g) AS y FROM (SELECT *, "
                "ST_Transform(ST_SetSRID(ST_MakePoint(" +
                    std::string(x) + ", " + y + "), " + std::to_string(Srid(source)) + "), " +
                    std::to_string(Srid(target)) + ") AS g FROM points) AS converted;");
}

constexpr const char* kPreface =
    "# The transformation of each conversion of the run, from the input to each output, as\n"
    "# sk42batch runs it. pipeline: x is the longitude or easting, y the latitude or\n"
    "# northing, in degrees and metres, as cct, ogr2ogr -ct (without -s_srs), PostGIS,\n"
    "# pyproj, Dask and PDAL hand points to it. pipeline-epsg: latitude before longitude and\n"
    "# northing before easting, the axis order of the EPSG systems, for ogr2ogr -ct with\n"
    "# -s_srs and -t_srs EPSG codes. towgs84: each system with one seven-parameter shift to\n"
    "# WGS84 that reproduces the conversion to 0.1 mm, rotations with position-vector signs\n"
    "# (PROJ's +towgs84, EPSG method 9606), the opposite of GOST's coordinate-frame ones;\n"
    "# wkt1 carries it as TOWGS84, wkt2 as a BOUNDCRS, and the PostGIS 3.3 rows as both, each\n"
    "# srid made of its system's definition. pyproj and dask are Python, postgis SQL on a\n"
    "# table points. The plane of a geodetic input's points is the northern hemisphere's.\n";

}  // namespace

std::string ConversionPipelines(const TConversion& conversion) {
    std::string text;
    for (std::size_t i = 0; i < conversion.to.size(); ++i) {
        if (conversion.to[i] == conversion.from) continue;
        const std::optional<std::string> pipeline = ConversionPipeline(conversion, i, false);
        if (pipeline)
            text +=
                conversion.from.Word() + " to " + conversion.to[i].Word() + ": " + *pipeline + "\n";
    }
    return text;
}

std::optional<std::string> LayerDefinition(const TConversion& conversion, const TEndpoint& endpoint,
                                           int32_t zone, bool north) {
    const TProjContext context = NewProjContext();
    const TSystem& system = *endpoint.system;
    const TSystem& input = *conversion.from.system;
    const TSystem& wgs84 = *BuiltInSystems().At(kWgs84Id);
    std::optional<std::string> geodetic;
    if (&system == &input || &system == &wgs84)
        geodetic = ShiftedDefinition(context.get(), system, wgs84, conversion.shift);
    else if (ShiftJoins(input, wgs84) && !ShiftJoins(input, system))
        geodetic = ThroughTheInput(context.get(), system, input, conversion.shift);
    else
        geodetic = ShiftedDefinition(context.get(), system, input, conversion.shift);
    if (!geodetic) return std::nullopt;
    return EndpointDefinition(endpoint, *geodetic, zone, conversion.width, north);
}

std::string DescribeJob(const TJob& job) {
    const TConversion conversion = job.PointConversion();
    const TProjContext context = NewProjContext();
    std::string text = kPreface;
    for (std::size_t i = 0; i < conversion.to.size(); ++i)
        if (!(conversion.to[i] == conversion.from))
            text += DescribeConversion(context.get(), conversion, i);
    return text;
}
