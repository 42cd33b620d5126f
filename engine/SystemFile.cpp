#include "SystemFile.h"

#include <proj.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <sstream>

#include "Cp1251.h"
#include "ProjWkt.h"
#include "SystemFiles.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// A key or projection whose scale is further from 1, or a key turned further, is taken
// for a mistake: local systems are made to stay close to the state ones.
constexpr double kScaleLimit = 0.01, kRotationLimitDegrees = 5;

std::string Number(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A refusal of the file's text at a line.
struct TRefusal {
    std::size_t line;
    std::string text;
};

struct TEntry {
    std::string value;
    std::size_t line = 0;
};

using TEntries = std::map<std::string, TEntry, std::less<>>;

int BracketDepth(std::string_view text) {
    int depth = 0;
    for (char c : text) depth += c == '[' || c == '(' ? 1 : c == ']' || c == ')' ? -1 : 0;
    return depth;
}

bool Known(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"name",   "base",         "projection", "wkt",
                                                 "zone",   "zone-width",   "hemisphere", "key",
                                                 "origin", "local-origin", "scale",      "rotation",
                                                 "matrix", "ellipsoid",    "shift"};
    for (std::string_view known : kKeys)
        if (key == known) return true;
    return key.substr(0, 4) == "fit-";
}

// The file's "key: value" lines; the lines of a WKT value go on until its brackets close.
TEntries Entries(std::string_view text, std::string& definition) {
    TEntries entries;
    std::size_t number = 0, start = 0;
    std::string* open = nullptr;
    int depth = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::string_view content = Trim(line.substr(0, line.find('#')));
        if (open) {
            open->append(" ").append(content);
            definition.append(line).append("\n");
            // Counted line by line, so that a long WKT is read in one pass.
            depth += BracketDepth(content);
            if (depth <= 0) open = nullptr;
            continue;
        }
        if (content.empty()) continue;
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) throw TRefusal{number, "not a line 'key: value'"};
        const std::string key(Trim(content.substr(0, colon)));
        if (!Known(key)) throw TRefusal{number, "unknown key '" + key + "'"};
        const auto [entry, fresh] =
            entries.emplace(key, TEntry{std::string(Trim(content.substr(colon + 1))), number});
        if (!fresh && key.substr(0, 4) != "fit-")
            throw TRefusal{number, "'" + key + "' given again (line " +
                                       std::to_string(entry->second.line) + ")"};
        if (key.substr(0, 4) != "fit-") definition += std::string(content) + "\n";
        if (key == "wkt" && (depth = BracketDepth(entry->second.value)) > 0)
            open = &entry->second.value;
    }
    if (open) throw TRefusal{number, "the WKT's brackets do not close"};
    return entries;
}

const TEntry& Required(const TEntries& entries, std::string_view key, std::size_t last) {
    const auto found = entries.find(key);
    if (found == entries.end()) throw TRefusal{last, "no '" + std::string(key) + "' line"};
    return found->second;
}

std::vector<double> Numbers(const TEntry& entry, std::size_t count, std::string_view key) {
    std::vector<double> values;
    std::istringstream words(entry.value);
    for (std::string word; words >> word;) {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            throw TRefusal{entry.line, std::string(key) + ": '" + word + "' is no number"};
        values.push_back(value);
    }
    if (values.size() != count)
        throw TRefusal{entry.line, std::string(key) + " takes " + std::to_string(count) +
                                       (count == 1 ? " number" : " numbers")};
    return values;
}

void CheckScale(double scale, std::size_t line, const std::string& what) {
    if (!(std::abs(scale - 1) <= kScaleLimit))
        throw TRefusal{line, what + " " + Number(scale) + " is off 1 by more than 1 %"};
}

void CheckRotation(double radians, std::size_t line, const std::string& what) {
    if (!(std::abs(radians) <= kRotationLimitDegrees * kDegree))
        throw TRefusal{line, what + " " + Number(radians / kDegree) + " degrees is more than " +
                                 Number(kRotationLimitDegrees)};
}

// Each axis of a key keeps its length within 1 % and turns by at most a few degrees.
void CheckKey(const TPlaneKey& key, std::size_t line) {
    const auto& m = key.matrix;
    CheckScale(std::hypot(m[0], m[2]), line, "the scale of the east axis");
    CheckScale(std::hypot(m[1], m[3]), line, "the scale of the north axis");
    CheckRotation(std::atan2(m[2], m[0]), line, "the rotation of the east axis");
    CheckRotation(std::atan2(-m[1], m[3]), line, "the rotation of the north axis");
}

TPlaneKey ReadKey(const TEntries& entries, std::size_t last) {
    const TEntry& model = Required(entries, "key", last);
    const std::vector<double> origin = Numbers(Required(entries, "origin", last), 2, "origin");
    const std::vector<double> local =
        Numbers(Required(entries, "local-origin", last), 2, "local-origin");
    if (model.value == "similarity") {
        const TEntry& scale = Required(entries, "scale", last);
        const TEntry& rotation = Required(entries, "rotation", last);
        const double m = Numbers(scale, 1, "scale")[0];
        const double t = Numbers(rotation, 1, "rotation")[0] * kDegree;
        CheckScale(m, scale.line, "scale");
        CheckRotation(t, rotation.line, "rotation");
        return TPlaneKey::Similarity({origin[0], origin[1]}, {local[0], local[1]}, m, t);
    }
    if (model.value != "affine")
        throw TRefusal{model.line, "key: '" + model.value + "' is neither similarity nor affine"};
    const TEntry& matrix = Required(entries, "matrix", last);
    const std::vector<double> m = Numbers(matrix, 4, "matrix");
    TPlaneKey key;
    key.model = TKeyModel::Affine;
    key.origin = {origin[0], origin[1]};
    key.localOrigin = {local[0], local[1]};
    key.matrix = {m[0], m[1], m[2], m[3]};
    CheckKey(key, matrix.line);
    return key;
}

void ReadKeyPlane(const TEntries& entries, std::size_t last, TLocalPlane& plane) {
    if (!plane.base->plane)
        throw TRefusal{Required(entries, "base", last).line,
                       plane.base->id + " has no Gauss-Kruger plane for a key"};
    if (const auto width = entries.find("zone-width"); width != entries.end()) {
        if (width->second.value != "6" && width->second.value != "3")
            throw TRefusal{width->second.line, "zone-width is 6 or 3"};
        plane.width = width->second.value == "3" ? TZoneWidth::Three : TZoneWidth::Six;
    }
    const TEntry& zone = Required(entries, "zone", last);
    const double number = Numbers(zone, 1, "zone")[0];
    plane.zone = static_cast<int32_t>(number);
    if (plane.zone != number || !ZoneInRange(plane.zone, plane.width))
        throw TRefusal{zone.line, "zone is 1 to " + std::to_string(ZoneCount(plane.width)) +
                                      " in zones of this width"};
    if (const auto hemisphere = entries.find("hemisphere"); hemisphere != entries.end()) {
        if (hemisphere->second.value != "north" && hemisphere->second.value != "south")
            throw TRefusal{hemisphere->second.line, "hemisphere is north or south"};
        plane.north = hemisphere->second.value == "north";
    }
    plane.key = ReadKey(entries, last);
    plane.centralMeridian = CentralMeridian(plane.zone, plane.width);
}

}  // namespace

namespace {

std::vector<std::string> Terms(std::string_view definition) {
    std::vector<std::string> terms;
    std::istringstream words{std::string(definition)};
    for (std::string term; words >> term;) terms.push_back(term);
    return terms;
}

std::string TermName(const std::string& term) { return term.substr(0, term.find('=')); }

// The ellipsoid of a system as PROJ makes it: semi-major axis and inverse flattening.
std::optional<std::array<double, 2>> EllipsoidOf(PJ_CONTEXT* context, const PJ* crs) {
    const TPj ellipsoid(proj_get_ellipsoid(context, crs));
    double a = 0, b = 0, inverse = 0;
    int computed = 0;
    if (!ellipsoid ||
        !proj_ellipsoid_get_parameters(context, ellipsoid.get(), &a, &b, &computed, &inverse))
        return std::nullopt;
    return std::array<double, 2>{a, inverse};
}

void CheckEllipsoid(PJ_CONTEXT* context, const PJ* crs, const TSystem& base, std::size_t line) {
    const TPj own(proj_create(context, ("+proj=longlat " + base.ellipsoid + " +type=crs").c_str()));
    const auto given = EllipsoidOf(context, crs), expected = EllipsoidOf(context, own.get());
    if (!given || !expected || std::abs((*given)[0] - (*expected)[0]) > 1e-3 ||
        std::abs((*given)[1] - (*expected)[1]) > 1e-6)
        throw TRefusal{line, "the ellipsoid is not that of " + base.id + " (" + base.ellipsoid +
                                 "), the base's"};
}

std::string ProjError(PJ_CONTEXT* context) {
    return proj_context_errno_string(context, proj_context_errno(context));
}

// A number of a projection's term, "+x_0=1250000": the whole value, finite.
double TermNumber(const std::string& term, const std::string& name, std::size_t line) {
    const char* const first = term.data() + name.size() + 1;
    const char* const last = term.data() + term.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        throw TRefusal{line,
                       "projection: " + name + ": '" + std::string(first, last) + "' is no number"};
    return value;
}

// The terms a system's projection takes, each with the range of its value. A local system
// is a transverse Mercator (Gauss-Kruger's projection, which every Russian MSK is) on the
// base's datum, in metres, with a scale near 1; its false origin stays within 10^8 m, which
// a zone's number before a Gauss-Kruger easting (zone 64 of 3 degrees: 64,250,000 m) does.
struct TTermRule {
    std::string_view name;
    double least, most;
    std::string_view range;  // as a refusal words it
};
constexpr double kFalseOriginLimit = 1e8;
constexpr TTermRule kProjectionTerms[] = {
    {"+lat_0", -90, 90, "-90 to 90 degrees"},
    {"+lon_0", -180, 360, "-180 to 360 degrees"},
    {"+k", 1 - kScaleLimit, 1 + kScaleLimit, "0.99 to 1.01"},
    {"+k_0", 1 - kScaleLimit, 1 + kScaleLimit, "0.99 to 1.01"},
    {"+x_0", -kFalseOriginLimit, kFalseOriginLimit, "-10^8 to 10^8 m"},
    {"+y_0", -kFalseOriginLimit, kFalseOriginLimit, "-10^8 to 10^8 m"},
    {"+a", 6e6, 7e6, "6,000,000 to 7,000,000 m"},
    {"+b", 6e6, 7e6, "6,000,000 to 7,000,000 m"},
    {"+rf", 250, 350, "250 to 350"},
    {"+f", 1.0 / 350, 1.0 / 250, "1/350 to 1/250"},
};
constexpr std::string_view kTermList =
    "+lat_0 +lon_0 +k +x_0 +y_0, the base's +ellps or +a and +rf, +units=m";

bool EllipsoidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// One term of a projection: a known name with a value in its range (a scale given as a
// scale), "+units=m", an ellipsoid's name, or one that names no geometry.
void CheckProjectionTerm(const std::string& term, const TSystem& base, std::size_t line,
                         double& centralMeridian) {
    const std::string name = TermName(term);
    if (term.front() != '+')
        throw TRefusal{line, "projection: '" + term + "' is no term: PROJ's terms start with +"};
    if (name == "+datum" || name == "+towgs84" || name == "+nadgrids" || name == "+geoidgrids" ||
        name == "+pm" || name == "+init")
        throw TRefusal{line, name + " is not taken: the datum is the base's (" + base.id + ")"};
    if (name == "+units") {
        if (term != "+units=m")
            throw TRefusal{line, term + ": the plane's units are metres (+units=m)"};
        return;
    }
    if (term == "+type=crs" || term == "+no_defs") return;
    if (name == "+ellps" && term.size() > name.size() && EllipsoidName(term.substr(7))) return;
    for (const TTermRule& rule : kProjectionTerms) {
        if (name != rule.name) continue;
        if (term.size() == name.size())
            throw TRefusal{line, "projection: " + name + " takes a number"};
        const double value = TermNumber(term, name, line);
        if (name == "+k" || name == "+k_0") CheckScale(value, line, "scale " + name);
        if (!(value >= rule.least && value <= rule.most))
            throw TRefusal{line, "projection: " + name + " " + Number(value) + " is outside " +
                                     std::string(rule.range)};
        if (name == "+lon_0") centralMeridian = value;
        return;
    }
    throw TRefusal{line, "projection: '" + term + "' is not taken: a transverse Mercator's " +
                             "terms are " + std::string(kTermList)};
}

// A PROJ definition of a transverse Mercator on the base's ellipsoid, with no datum of its
// own, as the engine hands it to the projection library, and its central meridian.
std::string ReadProjection(PJ_CONTEXT* context, std::string_view text, const TSystem& base,
                           std::size_t line, double& centralMeridian) {
    const std::vector<std::string> terms = Terms(text);
    if (terms.empty() || terms.front().substr(0, 6) != "+proj=")
        throw TRefusal{line, "a PROJ definition starts with +proj="};
    static constexpr std::string_view kProjections[] = {
        "+proj=longlat", "+proj=latlong", "+proj=geocent", "+proj=pipeline", "+proj=cart"};
    for (std::string_view geodetic : kProjections)
        if (terms.front() == geodetic)
            throw TRefusal{line, terms.front() + " is no projection onto a plane"};
    if (terms.front() != "+proj=tmerc" && terms.front() != "+proj=etmerc")
        throw TRefusal{line, terms.front() +
                                 " is not taken: a system's projection is a transverse "
                                 "Mercator (+proj=tmerc)"};
    std::string definition = terms.front();
    std::vector<std::string> names;
    bool ellipsoid = false, units = false;
    centralMeridian = 0;
    for (std::size_t i = 1; i < terms.size(); ++i) {
        const std::string& term = terms[i];
        const std::string name = TermName(term);
        CheckProjectionTerm(term, base, line, centralMeridian);
        // Each term once, so that the text the library reads is as short as the file's
        // meaning.
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw TRefusal{line, "projection: " + name + " given twice"};
        names.push_back(name);
        if (name == "+type" || name == "+no_defs") continue;
        ellipsoid = ellipsoid || name == "+ellps" || name == "+a";
        units = units || name == "+units";
        definition += " " + term;
    }
    if (!ellipsoid) definition += " " + base.ellipsoid;
    if (!units) definition += " +units=m";
    definition += " +no_defs";
    const TPj crs(proj_create(context, (definition + " +type=crs").c_str()));
    if (!crs) throw TRefusal{line, "PROJ does not take the definition: " + ProjError(context)};
    if (proj_get_type(crs.get()) != PJ_TYPE_PROJECTED_CRS)
        throw TRefusal{line, "the definition is no projected system"};
    CheckEllipsoid(context, crs.get(), base, line);
    return definition;
}

// A WKT projected system on the base's datum, as a PROJ definition.
std::string ReadWkt(PJ_CONTEXT* context, const std::string& wkt, const TSystem& base,
                    std::size_t line, double& centralMeridian) {
    PROJ_STRING_LIST warnings = nullptr, errors = nullptr;
    const TPj crs(proj_create_from_wkt(context, wkt.c_str(), nullptr, &warnings, &errors));
    std::string error = errors && errors[0] ? errors[0] : "";
    proj_string_list_destroy(warnings);
    proj_string_list_destroy(errors);
    if (!crs)
        throw TRefusal{line, "PROJ does not read the WKT" + (error.empty() ? "" : ": " + error)};
    if (proj_get_type(crs.get()) == PJ_TYPE_BOUND_CRS)
        throw TRefusal{
            line, "TOWGS84 or BOUNDCRS is not taken: the datum is the base's (" + base.id + ")"};
    if (proj_get_type(crs.get()) != PJ_TYPE_PROJECTED_CRS)
        throw TRefusal{line, "the WKT is no projected system"};
    const char* text = proj_as_proj_string(context, crs.get(), PJ_PROJ_4, nullptr);
    if (!text) throw TRefusal{line, "the WKT's projection has no PROJ definition"};
    return ReadProjection(context, text, base, line, centralMeridian);
}

// Seven parameters from a datum to its base need no more: beyond these they are a mistake
// of units or signs (real shifts between Russian datums are below a kilometre).
constexpr double kTranslationLimit = 10000;
constexpr double kArcSecondsPerRadian = 180 * 3600 / std::numbers::pi;

// A user datum's ellipsoid as PROJ's terms: +ellps=NAME, or +a= with +rf=, +b= or +f=.
std::string ReadDatumEllipsoid(PJ_CONTEXT* context, const TEntry& entry) {
    const std::vector<std::string> terms = Terms(entry.value);
    if (terms.empty())
        throw TRefusal{entry.line, "ellipsoid: PROJ's terms, +ellps=krass or +a=... +rf=..."};
    std::string ellipsoid;
    for (const std::string& term : terms) {
        const std::string name = TermName(term);
        if (name != "+ellps" && name != "+a" && name != "+b" && name != "+rf" && name != "+f")
            throw TRefusal{entry.line, "ellipsoid: " + term +
                                           " is no ellipsoid's term (+ellps, +a, +b, +rf, +f)"};
        ellipsoid += (ellipsoid.empty() ? "" : " ") + term;
    }
    const TPj crs(proj_create(context, ("+proj=longlat " + ellipsoid + " +type=crs").c_str()));
    const auto parameters = crs ? EllipsoidOf(context, crs.get()) : std::nullopt;
    if (!parameters)
        throw TRefusal{entry.line, "PROJ does not take the ellipsoid: " + ProjError(context)};
    // The Earth's ellipsoids differ by a few hundred metres in their axes.
    if (!(std::abs((*parameters)[0] / 6378137 - 1) <= kScaleLimit) ||
        !((*parameters)[1] > 250 && (*parameters)[1] < 350))
        throw TRefusal{entry.line, "ellipsoid: a = " + Number((*parameters)[0]) + " m, 1/f = " +
                                       Number((*parameters)[1]) + " is no ellipsoid of the Earth"};
    return ellipsoid;
}

// Seven parameters as the file gives them: metres, arc-seconds (position vector), parts per
// million; kept with coordinate-frame rotations, as TSevenParameters are.
TSevenParameters ReadShift(const TEntry& entry) {
    const std::vector<double> p = Numbers(entry, 7, "shift");
    for (std::size_t i = 0; i < 3; ++i)
        if (!(std::abs(p[i]) <= kTranslationLimit))
            throw TRefusal{entry.line, "shift: the translation " + Number(p[i]) +
                                           " m is more than " + Number(kTranslationLimit) + " m"};
    for (std::size_t i = 3; i < 6; ++i)
        CheckRotation(p[i] / kArcSecondsPerRadian, entry.line, "shift: the rotation");
    CheckScale(1 + p[6] * 1e-6, entry.line, "shift: the scale");
    return {p[0], p[1], p[2], -p[3], -p[4], -p[5], p[6]};
}

// The Latin letters of a Russian letter's code page 1251 byte, as GOST 7.79 (system B)
// writes them without its apostrophes (ъ and ь none, ы y, э e), lower case; empty for any
// other byte.
std::string_view LatinOfCyrillic(unsigned char c) {
    static constexpr std::string_view kLetters[] = {
        "a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p",
        "r", "s", "t", "u", "f", "x", "cz", "ch", "sh", "shh", "", "y", "", "e", "yu", "ya"};
    if (c == 0xA8 || c == 0xB8) return "yo";  // Ё, ё
    if (c >= 0xC0) return kLetters[(c - 0xC0) % 32];
    return {};
}

// "msk50" of "msk50.txt", "msk_50" of "МСК-50.txt" (Russian letters in Latin ones), as a
// column word if it is one and names none of our systems.
std::string ColumnWordOfFile(const std::string& fileName) {
    const std::string utf8 = fileName.substr(0, fileName.rfind('.'));
    std::string stem;
    if (!Cp1251FromUtf8(utf8, stem)) stem = utf8;
    std::string word;
    for (char c : stem) {
        const std::string_view latin = LatinOfCyrillic(static_cast<unsigned char>(c));
        if (!latin.empty())
            word += latin;
        else
            word += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        ? c
                        : '_';
    }
    const bool letter =
        !word.empty() && ((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z'));
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (system->columnWord == word) return "local_" + word;
    return letter ? word : "local_" + word;
}

TSystemPtr LocalSystem(const std::string& name, TLocalPlane plane) {
    TSystem system = *plane.base;
    system.id = plane.file;
    system.planeWord = plane.file;
    system.planeAlias.clear();
    system.columnWord = ColumnWordOfFile(plane.file);
    system.transcriptName = plane.file;
    // Its geodetic coordinates are the base's, under the base's captions.
    system.captions = {name, plane.base->captions.geodetic, name, plane.base->captions.button};
    system.plane.reset();
    system.planeNamedInReasons = true;
    system.inWindow = true;
    system.local = std::make_shared<const TLocalPlane>(std::move(plane));
    return std::make_shared<const TSystem>(std::move(system));
}

// A user datum's system: its geodetic coordinates on its ellipsoid and Gauss-Kruger zones
// of them numbered as its base's plane numbers its own (Gauss-Kruger's usual rule where
// the base has none), named by its file ("<file>", "<file>-gk").
TSystemPtr DatumSystem(const std::string& name, std::string ellipsoid, TLocalDatum datum) {
    const TSystem& base = *datum.base;
    TSystem system;
    system.id = datum.file;
    system.planeWord = datum.file + "-gk";
    system.columnWord = ColumnWordOfFile(datum.file);
    system.transcriptName = datum.file;
    system.captions = {name, name + " (Geodetic)", name + " (Gauss-Kruger)", "From " + name};
    system.ellipsoid = std::move(ellipsoid);
    system.plane = base.plane.value_or(TPlaneRule{});
    system.inWindow = true;
    system.datum = std::make_shared<const TLocalDatum>(std::move(datum));
    return std::make_shared<const TSystem>(std::move(system));
}

// The first character of a text that is no printable one, or none: a byte that starts no
// UTF-8 character, the C0 and C1 control characters and DEL, the line and paragraph
// separators, and the bidirectional controls, which show a text in another order than
// it is read.
std::optional<char32_t> UnprintableIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(text, i, c);
        if (length == 0) return static_cast<unsigned char>(text[i]);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x61C || c == 0x200E || c == 0x200F ||
            (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF)
            return c;
        i += length;
    }
    return std::nullopt;
}

std::string CodePointName(char32_t c) {
    char digits[8];
    std::string hex(
        digits, std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(c), 16).ptr);
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](char d) { return d >= 'a' ? static_cast<char>(d - 'a' + 'A') : d; });
    return "U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
}

// A name longer than this is no name that a window's list or a layer shows whole.
constexpr std::size_t kMostNameCharacters = 100;

// The name as the window, layers and printed lines show it: printable, not too long.
void CheckName(const TEntry& name) {
    if (name.value.empty()) throw TRefusal{name.line, "the name is empty"};
    if (const auto c = UnprintableIn(name.value))
        throw TRefusal{name.line,
                       "the name holds " + CodePointName(*c) + ", no printable character"};
    const auto characters = std::count_if(name.value.begin(), name.value.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > kMostNameCharacters)
        throw TRefusal{name.line, "the name is longer than " + std::to_string(kMostNameCharacters) +
                                      " characters"};
}

TSystemPtr ReadSystem(std::string_view text, const std::string& fileName) {
    TLocalPlane plane;
    plane.file = fileName;
    const TEntries entries = Entries(text, plane.definition);
    const std::size_t last = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    const TEntry& name = Required(entries, "name", last);
    CheckName(name);
    const TEntry& base = Required(entries, "base", last);
    const std::optional<TEndpoint> known = BuiltInSystems().Find(base.value);
    if (!known) throw TRefusal{base.line, "unknown base '" + base.value + "'"};
    plane.base = known->system;
    const auto projection = entries.find("projection"), wkt = entries.find("wkt");
    const auto key = entries.find("key"), shift = entries.find("shift");
    const int kinds = (projection != entries.end()) + (wkt != entries.end()) +
                      (key != entries.end()) + (shift != entries.end());
    if (kinds != 1)
        throw TRefusal{base.line, "a system has one of 'projection', 'wkt', 'key' and 'shift'"};
    const TProjContext context = NewProjContext();
    proj_log_level(context.get(), PJ_LOG_NONE);  // its reason is the refusal's
    if (shift != entries.end()) {
        TLocalDatum datum;
        datum.file = fileName;
        datum.definition = std::move(plane.definition);
        datum.base = plane.base;
        datum.toBase = ReadShift(shift->second);
        return DatumSystem(name.value,
                           ReadDatumEllipsoid(context.get(), Required(entries, "ellipsoid", last)),
                           std::move(datum));
    }
    if (entries.count("ellipsoid"))
        throw TRefusal{entries.find("ellipsoid")->second.line,
                       "an ellipsoid of its own goes with a 'shift' to the base"};
    if (projection != entries.end())
        plane.projection = ReadProjection(context.get(), projection->second.value, *plane.base,
                                          projection->second.line, plane.centralMeridian);
    else if (wkt != entries.end())
        plane.projection = ReadWkt(context.get(), wkt->second.value, *plane.base, wkt->second.line,
                                   plane.centralMeridian);
    else
        ReadKeyPlane(entries, last, plane);
    return LocalSystem(name.value, std::move(plane));
}

// A real system file holds a few lines, its longest a WKT of a few KiB.
constexpr std::size_t kMostSystemFileBytes = 64 * 1024;

// A text saved as UTF-8 (with or without its byte order mark) or in code page 1251
// (Notepad's "ANSI"), read as inputs are: its valid UTF-8 as it stands, every other byte
// as its code page 1251 character.
std::string Utf8Text(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return Utf8WithCp1251Bytes(text);
}

// A file's name as a reason shows it: its characters, each unprintable one as '?'.
std::string ShownName(const std::string& fileName) {
    std::string shown;
    const std::string utf8 = Utf8WithCp1251Bytes(fileName);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceAt(utf8, i, c));
        const std::string_view character = std::string_view(utf8).substr(i, length);
        shown += UnprintableIn(character) ? std::string_view("?") : character;
        i += length;
    }
    return shown;
}

}  // namespace

std::variant<TSystemPtr, std::string> ReadSystemText(std::string_view text,
                                                     const std::string& fileName) {
    // The file's name is the system's word, its columns' and its layers' name.
    if (const auto c = UnprintableIn(Utf8WithCp1251Bytes(fileName)))
        return ShownName(fileName) + ": the file's name holds " + CodePointName(*c) +
               ", no printable character";
    if (text.size() > kMostSystemFileBytes)
        return fileName + ": more than " + std::to_string(kMostSystemFileBytes / 1024) +
               " KiB, which no system file is";
    try {
        return ReadSystem(Utf8Text(text), fileName);
    } catch (const TRefusal& refusal) {
        return fileName + " line " + std::to_string(refusal.line) + ": " + refusal.text;
    }
}

std::variant<TSystemPtr, std::string> ReadSystemFile(const std::string& path) {
    // Opened through the platform's seam, which takes UTF-8 names on Windows too.
    std::string error;
    std::FILE* file = OpenInputFile(path, error);
    if (!file) return path + ": " + error;
    TFileIdentity identity;
    if (IdentifyOpenFile(file, identity) && identity.directory) {
        std::fclose(file);
        return path + ": a folder, no system file";
    }
    // A device or a pipe is read up to the bound, past which no system file goes.
    std::string text;
    char block[4096];
    for (std::size_t read; text.size() <= kMostSystemFileBytes &&
                           (read = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return path + ": cannot be read";
    const std::size_t slash = path.find_last_of(kPathSeparators);
    return ReadSystemText(text, slash == std::string::npos ? path : path.substr(slash + 1));
}

bool NamesSystemFile(std::string_view word) {
    return word.ends_with(".sys") || word.find_first_of(kPathSeparators) != std::string_view::npos;
}

bool LooksLikeSystemText(std::string_view whole) {
    const std::string utf8 = Utf8Text(whole);
    const std::string_view text = utf8;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view whole = text.substr(start, end - start);
        const std::string_view line = Trim(whole.substr(0, whole.find('#')));
        start = end + 1;
        if (line.empty()) continue;
        return line.substr(0, 5) == "name:" || line.substr(0, 5) == "base:";
    }
    return false;
}

namespace {

std::string Degrees(double radians) { return Number(radians / kDegree); }

// A helmert7 fit's points are geocentric, its residuals east, north and up; a key's are
// plane points and residuals.
std::string FitPointLine(const TCommonPoint& point, const TFitResidual& residual, bool shift) {
    const std::size_t count = shift ? 3 : 2;
    std::string line = "fit-point: " + point.name;
    for (const auto* values : {&point.local, &point.known, &residual.residual})
        for (std::size_t i = 0; i < count; ++i) line += " " + Number((*values)[i]);
    return line + (point.excluded ? " excluded" : "") + (residual.marked ? " marked" : "") + "\n";
}

std::string FitLines(const TFitRecord& fit) {
    const TFitResult& result = *fit.result;
    const bool shift = result.model == TFitModel::Helmert7;
    std::string text = "fit-model: " + std::string(FitModelWord(result.model)) + "\n";
    text += "fit-points: " + std::to_string(result.used) + " used of " +
            std::to_string(fit.points->size()) + ", " + std::to_string(result.freedom) +
            " degrees of freedom\n";
    text += "fit-rms: " + Number(result.rms) + " m\n";
    if (result.standardError)
        text += "fit-standard-error: " + Number(*result.standardError) + " m\n";
    text += shift ? "# fit-point: name, local X, Y, Z, base X, Y, Z (geocentric), residual east, "
                    "north and up\n"
            : result.model == TFitModel::Tmerc
                ? "# fit-point: name, local easting and northing, base longitude and latitude "
                  "(degrees), residual easting and northing\n"
                : "# fit-point: name, local easting and northing, base easting and northing, "
                  "residual easting and northing\n";
    for (std::size_t i = 0; i < fit.points->size(); ++i)
        text += FitPointLine((*fit.points)[i], result.residuals[i], shift);
    return text;
}

// The base's definition of its plane in the key's zone, without the terms that name no
// geometry.
std::string BasePlaneTerms(const TLocalPlane& local) {
    std::string plane = PlaneDefinition(*local.base, local.zone, local.width, local.north);
    return plane.substr(0, plane.rfind(" +no_defs"));
}

std::string ProjectionTerms(const std::string& definition) {
    return definition.substr(0, definition.rfind(" +no_defs"));
}

// The base's shift to WGS 84 as GIS programs take it: SK-42's of GOST R 51794-2008, as
// they pick, the chain through PZ-90.11 as one shift for the others.
std::string BaseShift(const TSystem& base) {
    if (base.id == kWgs84Id) return {};
    if (base.id == kSk42Id) {
        const std::string own = OwnDefinition(base, TShift::Gost2008);
        const std::size_t start = own.find("+towgs84=");
        return " " + own.substr(start, own.find(' ', start) - start);
    }
    return " " + ShiftThroughPz9011(base);
}

}  // namespace

std::string KeySystemText(const std::string& name, const TEndpoint& base, int32_t zone,
                          TZoneWidth width, bool north, const TFitRecord& fit) {
    const TPlaneKey& key = fit.result->key;
    std::string text = "# A local system: a key on the Gauss-Kruger plane of " +
                       base.system->captions.name + ", fitted by sk42batch\n";
    text += "name: " + name + "\nbase: " + base.system->id + "\nzone: " + std::to_string(zone) +
            "\nzone-width: " + std::to_string(WidthDegrees(width)) +
            "\nhemisphere: " + (north ? "north" : "south") + "\n";
    text += "key: " + std::string(key.model == TKeyModel::Affine ? "affine" : "similarity") + "\n";
    text += "origin: " + Number(key.origin[0]) + " " + Number(key.origin[1]) + "\n";
    text += "local-origin: " + Number(key.localOrigin[0]) + " " + Number(key.localOrigin[1]) + "\n";
    if (key.model == TKeyModel::Affine)
        text += "matrix: " + Number(key.matrix[0]) + " " + Number(key.matrix[1]) + " " +
                Number(key.matrix[2]) + " " + Number(key.matrix[3]) + "\n";
    else
        text += "scale: " + Number(key.Scale()) + "\nrotation: " + Degrees(key.Rotation()) + "\n";
    return text + FitLines(fit);
}

std::string ProjectionSystemText(const std::string& name, const TSystem& base,
                                 const TFitRecord& fit) {
    return "# A local system: a transverse Mercator of " + base.captions.name +
           "'s geodetic coordinates, fitted by sk42batch\nname: " + name + "\nbase: " + base.id +
           "\nprojection: " + fit.result->projection.Definition() + "\n" + FitLines(fit);
}

std::string DatumSystemText(const std::string& name, const TSystem& base,
                            const TSystem& localEllipsoid, const TFitRecord& fit) {
    const TSevenParameters& p = fit.result->shift;
    std::string text = "# A local geodetic system: the ellipsoid of " +
                       localEllipsoid.captions.name + " and seven parameters to " +
                       base.captions.name + ", fitted by sk42batch\n";
    text +=
        "name: " + name + "\nbase: " + base.id + "\nellipsoid: " + localEllipsoid.ellipsoid + "\n";
    text += "# shift: dX dY dZ (m), rX rY rZ (arc-seconds, position vector), dS (ppm)\n";
    // The rotations with position-vector signs, the opposite of the coordinate-frame ones
    // kept.
    text += "shift: " + Number(p[0]) + " " + Number(p[1]) + " " + Number(p[2]) + " " +
            Number(-p[3]) + " " + Number(-p[4]) + " " + Number(-p[5]) + " " + Number(p[6]) + "\n";
    return text + FitLines(fit);
}

std::string DatumWkt(const TSystem& system, const std::string& definition) {
    const TLocalDatum& datum = *system.datum;
    const TProjContext context = NewProjContext();
    const std::string shift = DatumDefinitions(system).datum;
    const std::size_t start = shift.find("+towgs84=");
    const std::string term = shift.substr(start, shift.find(' ', start) - start);
    const bool geodetic = definition.rfind("+proj=longlat", 0) == 0;
    const std::string bound =
        NamedWkt(context.get(), ProjectionTerms(definition) + " " + term + " +no_defs",
                 geodetic ? system.captions.name : system.captions.plane, PJ_WKT2_2019);
    const TPj base(
        proj_create(context.get(), ("EPSG:" + std::to_string(datum.base->epsg)).c_str()));
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* hub =
        base ? proj_as_wkt(context.get(), base.get(), PJ_WKT2_2019, options) : nullptr;
    const std::size_t target = bound.find(",TARGETCRS["),
                      shiftAt = bound.find(",ABRIDGEDTRANSFORMATION[");
    if (!hub || target == std::string::npos || shiftAt == std::string::npos) return {};
    // The datum and the shift named as the system, which PROJ names by the shift's numbers;
    // the shift leads to the base, whose EPSG system GIS programs join to the others.
    const std::size_t datumAt = bound.find("DATUM[\""), named = datumAt + 7;
    const std::size_t datumEnd = bound.find('"', named);
    if (datumAt == std::string::npos || datumEnd == std::string::npos || datumEnd > target)
        return {};
    const std::string wkt =
        bound.substr(0, named) + system.captions.name + bound.substr(datumEnd, target - datumEnd) +
        ",TARGETCRS[" + hub + "],ABRIDGEDTRANSFORMATION[\"" + system.captions.name + " to " +
        datum.base->captions.name + "\"" +
        bound.substr(bound.find(',', shiftAt + std::strlen(",ABRIDGEDTRANSFORMATION[")));
    const TPj check(proj_create(context.get(), wkt.c_str()));
    return check ? wkt : std::string();
}

std::string LocalPipeline(const TLocalPlane& local) {
    std::string pipeline = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step ";
    if (local.key) return pipeline + BasePlaneTerms(local) + " +step " + local.key->ProjAffine();
    return pipeline + ProjectionTerms(local.projection);
}

std::string LocalWkt(const TSystem& system) {
    const TLocalPlane& local = *system.local;
    const TProjContext context = NewProjContext();
    const std::string shift = BaseShift(*local.base);
    if (!local.key)
        return NamedWkt(context.get(), ProjectionTerms(local.projection) + shift + " +no_defs",
                        system.captions.name, PJ_WKT2_2019);
    // A derived projected system: the base's plane, then the key as EPSG's affine
    // parametric transformation (method 9624), bound to WGS 84 by the base's shift.
    const std::string bound = NamedWkt(context.get(), BasePlaneTerms(local) + shift + " +no_defs",
                                       local.base->captions.plane, PJ_WKT2_2019);
    const std::string plain = NamedWkt(context.get(), BasePlaneTerms(local) + " +no_defs",
                                       local.base->captions.plane, PJ_WKT2_2019);
    const std::size_t cs = plain.find(",CS[");
    if (plain.substr(0, 8) != "PROJCRS[" || cs == std::string::npos) return {};
    const TPlaneKey& key = *local.key;
    const auto parameter = [](const char* name, double value, bool length) {
        return std::string(",PARAMETER[\"") + name + "\"," + Number(value) +
               (length ? ",LENGTHUNIT[\"metre\",1]]" : ",SCALEUNIT[\"coefficient\",1]]");
    };
    const auto [xoff, yoff, s11, s12, s21, s22] = key.AffineTerms();
    std::string derived =
        "DERIVEDPROJCRS[\"" + system.captions.name + "\",BASEPROJCRS" + plain.substr(7, cs - 7) +
        "],DERIVINGCONVERSION[\"key\",METHOD[\"Affine parametric transformation\",ID[\"EPSG\","
        "9624]]" +
        parameter("A0", xoff, true) + parameter("A1", s11, false) + parameter("A2", s12, false) +
        parameter("B0", yoff, true) + parameter("B1", s21, false) + parameter("B2", s22, false) +
        "],CS[Cartesian,2],AXIS[\"easting (E)\",east,LENGTHUNIT[\"metre\",1]],AXIS[\"northing "
        "(N)\",north,LENGTHUNIT[\"metre\",1]]]";
    const std::size_t target = bound.find(",TARGETCRS[");
    if (bound.substr(0, 9) == "BOUNDCRS[" && target != std::string::npos)
        derived = "BOUNDCRS[SOURCECRS[" + derived + "]" + bound.substr(target);
    const TPj check(proj_create(context.get(), derived.c_str()));
    return check ? derived : std::string();
}
