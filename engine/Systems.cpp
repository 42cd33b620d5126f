/*
 * Describes the built-in geodetic systems as records holding seven shift parameters to PZ-90.11
 * and, for some, a pair of PROJ definitions to WGS 84, and turns system records into PROJ text:
 * geodetic definitions whose +towgs84 carries a shift, Gauss-Kruger plane definitions, and Helmert
 * pipelines through PZ-90.11. DefinitionSteps works on definition text alone; it splits two
 * definitions into terms and emits an inverse projection, a cartesian Helmert leg between datums,
 * and a forward projection, in that order. TSystemTable keeps shared const records whose words
 * must not clash. BuiltInSystems builds one such table on its first call, and ShiftThroughPz9011
 * reads WGS 84 from it.
 */
#include "Systems.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// The shortest text that reads back as the number, with a point whatever the locale.
std::string NumberText(double value) {
    // to_chars without a format writes the shortest form that reads back exactly, which for a
    // double fits well within 32 characters; ptr marks where the text ends.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The same without an exponent, as plane definitions write metres.
std::string MetresText(double value) {
    // Fixed notation spells out every digit, so a double near either end of its range runs to over
    // three hundred characters; 400 holds any of them.
    char text[400];
    return std::string(
        text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// The parameters as PROJ's +towgs84 and position-vector Helmert take them: the
// standard's coordinate-frame rotations with their signs changed.
TSevenParameters PositionVector(TSevenParameters p) {
    // Only non-zero rotations are negated, so a zero never becomes -0, which to_chars would write
    // as "-0".
    for (std::size_t i = 3; i < 6; ++i)
        if (p[i] != 0) p[i] = -p[i];
    return p;
}

// The seven values are joined with commas after the sign change: SK-42's rotation -0.00230 is
// written 0.0023, and its x shift stays 23.557.
std::string ShiftTerm(const TSevenParameters& p) {
    std::string term = "+towgs84=";
    const TSevenParameters vector = PositionVector(p);
    for (std::size_t i = 0; i < vector.size(); ++i) {
        if (i > 0) term += ',';
        term += NumberText(vector[i]);
    }
    return term;
}

// An all-zero set gives an empty string, so the chain leaves that step out; inverse runs the shift
// backwards. The leading space lets the step be appended to a pipeline directly.
std::string HelmertStep(const TSevenParameters& p, bool inverse) {
    if (p == TSevenParameters{}) return {};
    static constexpr const char* kNames[] = {"x", "y", "z", "rx", "ry", "rz", "s"};
    std::string step = inverse ? " +step +inv +proj=helmert" : " +step +proj=helmert";
    const TSevenParameters vector = PositionVector(p);
    for (std::size_t i = 0; i < vector.size(); ++i)
        step += std::string(" +") + kNames[i] + "=" + NumberText(vector[i]);
    return step + " +convention=position_vector";
}

TSystem Record(std::string id, std::string planeWord, std::string columnWord,
               std::string transcriptName, TSystemCaptions captions, std::string ellipsoid) {
    TSystem system;
    system.id = std::move(id);
    system.planeWord = std::move(planeWord);
    system.columnWord = std::move(columnWord);
    system.transcriptName = std::move(transcriptName);
    system.captions = std::move(captions);
    system.ellipsoid = std::move(ellipsoid);
    return system;
}

TSystem Sk42() {
    TSystem system =
        Record("sk42", "gk", "sk42", "SK42",
               {"SK-42", "SK-42 (Geodetic)", "SK-42 (Gauss-Kruger)", "From SK-42"}, "+ellps=krass");
    // Its plane's word of old is "gk"; "sk42-gk" is that of the other systems' pattern.
    system.planeAlias = "sk42-gk";
    // GOST 32453-2017, Appendix A, table A.1.
    system.toPz9011 = {23.557, -140.844, -79.778, -0.00230, -0.34646, -0.79421, -0.228};
    // DefinitionToWgs84 indexes this pair by the TShift value, so its order follows that enum's.
    system.toWgs84 = {{std::string(ProjDefSK42), std::string(ProjDefSK42Gost2008)}};
    system.plane = TPlaneRule{};
    system.planeNamedInReasons = false;
    system.inWindow = true;
    system.epsg = 4284;
    return system;
}

TSystem Sk95() {
    TSystem system =
        Record("sk95", "sk95-gk", "sk95", "SK95",
               {"SK-95", "SK-95 (Geodetic)", "SK-95 (Gauss-Kruger)", "From SK-95"}, "+ellps=krass");
    system.toPz9011 = {24.457, -130.784, -81.538, -0.00230, 0.00354, -0.13421, -0.228};
    system.plane = TPlaneRule{};
    system.inWindow = true;
    system.epsg = 4200;
    return system;
}

TSystem Gsk2011() {
    TSystem system =
        Record("gsk2011", "gsk2011-gk", "gsk2011", "GSK2011",
               {"GSK-2011", "GSK-2011 (Geodetic)", "GSK-2011 (Gauss-Kruger)", "From GSK-2011"},
               "+a=6378136.5 +rf=298.2564151");
    // EPSG's operation 7705 (GSK-2011 to PZ-90.11, its rotations given there in
    // milli-arc-seconds).
    system.toPz9011 = {0, 0.014, -0.008, -0.000562, -0.000019, 0.000053, -0.0006};
    // EPSG's GSK-2011 / Gauss-Kruger systems of 3-degree zones have 250,000 m on the
    // central meridian.
    system.plane = TPlaneRule{GKCentralFalseEasting, 250000};
    system.inWindow = true;
    system.epsg = 7683;
    return system;
}

TSystem Pz9011() {
    TSystem system = Record("pz90.11", "", "pz9011", "PZ9011",
                            {"PZ-90.11", "PZ-90.11 (Geodetic)", "", "From PZ-90.11"},
                            "+a=6378136 +rf=298.25784");
    system.epsg = 9475;
    return system;
}

TSystem Wgs84() {
    TSystem system = Record("wgs84", "", "wgs84", "WGS84",
                            {"WGS 84", "WGS84 (Geodetic)", "", "From WGS84"}, "+ellps=WGS84");
    // GOST 32453-2017's parameters between WGS 84 and PZ-90.11 take WGS 84 to PZ-90.11:
    // EPSG 7961 (WGS 84 to PZ-90.02) and 7703 (PZ-90.02 to PZ-90.11) add up to them, and
    // only read so does SK-42 through PZ-90.11 to WGS 84 give GOST R 51794-2008 (EPSG
    // 5044), as that standard derives it.
    system.toPz9011 = {-0.013, 0.106, 0.022, -0.00230, 0.00354, -0.00421, -0.008};
    // Both shift choices give the same definition, so the choice never changes WGS 84's side of a
    // pair.
    system.toWgs84 = {{std::string(ProjDefWGS84), std::string(ProjDefWGS84)}};
    system.epsg = 4326;
    return system;
}

}  // namespace

// Any value other than Gost2008 gives "gost-2001".
std::string_view ShiftWord(TShift shift) {
    return shift == TShift::Gost2008 ? "gost-2008" : "gost-2001";
}

// The shift to PZ-90.11 goes where PROJ takes one to WGS 84; when both ends of a pair are written
// this way, the pivot they share is in effect PZ-90.11, so the two shifts compose.
TDefinitionToPz9011 DefinitionToPz9011(const TSystem& system) {
    return TDefinitionToPz9011("+proj=longlat " + system.ellipsoid + " " +
                               ShiftTerm(system.toPz9011) + " +no_defs");
}

// None for a system without a WGS 84 pair; otherwise the definition that the shift selects.
std::optional<TDefinitionToWgs84> DefinitionToWgs84(const TSystem& system, TShift shift) {
    if (!system.toWgs84) return std::nullopt;
    return TDefinitionToWgs84((*system.toWgs84)[static_cast<std::size_t>(shift)]);
}

// True only when the datum bases differ and both have WGS 84 definitions; comparing addresses
// works because DatumBase returns references to the records themselves.
bool ShiftJoins(const TSystem& from, const TSystem& to) {
    const TSystem &start = DatumBase(from), &end = DatumBase(to);
    return &start != &end && start.toWgs84 && end.toWgs84;
}

const TUserFile* UserFileOf(const TSystem& system) {
    if (system.local) return system.local.get();
    return system.datum.get();
}

// A system defined on another datum stands for that base; any other system stands for itself.
const TSystem& DatumBase(const TSystem& system) {
    return system.datum ? *system.datum->base : system;
}

// Requires system.datum to be set. The system's definition carries its shift to the base and the
// base's carries an all-zero +towgs84, so a transformation between the two applies exactly toBase.
TDatumDefinitions DatumDefinitions(const TSystem& system) {
    const TSystem& base = *system.datum->base;
    return {
        "+proj=longlat " + system.ellipsoid + " " + ShiftTerm(system.datum->toBase) + " +no_defs",
        "+proj=longlat " + base.ellipsoid + " " + ShiftTerm(TSevenParameters{}) + " +no_defs"};
}

TGeodeticPair GeodeticPair(const TSystem& from, const TSystem& to, TShift shift) {
    const auto fromWgs84 = DefinitionToWgs84(from, shift), toWgs84 = DefinitionToWgs84(to, shift);
    if (fromWgs84 && toWgs84) return TGeodeticPair(*fromWgs84, *toWgs84);
    return TGeodeticPair(DefinitionToPz9011(from), DefinitionToPz9011(to));
}

std::string OwnDefinition(const TSystem& system, TShift shift) {
    if (const auto toWgs84 = DefinitionToWgs84(system, shift)) return toWgs84->Text();
    return DefinitionToPz9011(system).Text();
}

// The zone number times GKMetresPerZoneDigit, plus the rule's easting of the central meridian for
// this width; a system without a plane rule uses the default rule.
double FalseEasting(const TSystem& system, int32_t zone, TZoneWidth width) {
    return static_cast<double>(zone) * GKMetresPerZoneDigit +
           system.plane.value_or(TPlaneRule{}).CentralEasting(width);
}

// Northern zones have false northing 0, southern ones the rule's southernNorthing; both metre
// values go through MetresText, so they are never written with an exponent.
std::string PlaneDefinition(const TSystem& system, int32_t zone, TZoneWidth width, bool north) {
    const TPlaneRule rule = system.plane.value_or(TPlaneRule{});
    const double falseEasting = FalseEasting(system, zone, width);
    return "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(CentralMeridian(zone, width)) +
           " +k=1 +x_0=" + MetresText(falseEasting) +
           " +y_0=" + MetresText(north ? 0 : rule.southernNorthing) + " " + system.ellipsoid +
           " +units=m +no_defs";
}

// The column word, then "_gk", then the zone width in degrees: SK-42 at six degrees gives
// "sk42_gk6".
std::string PlaneColumnPrefix(const TSystem& system, TZoneWidth width) {
    return system.columnWord + "_gk" + std::to_string(WidthDegrees(width));
}

// Subtracts WGS 84's parameters to PZ-90.11 from the system's, one parameter at a time, to give a
// single shift to WGS 84. At throws if the built-in table lacks WGS 84.
std::string ShiftThroughPz9011(const TSystem& system) {
    const TSevenParameters& wgs84 = BuiltInSystems().At(kWgs84Id)->toPz9011;
    TSevenParameters shift = system.toPz9011;
    // The parameters have at most six decimals: rounding drops the subtraction's noise.
    for (std::size_t i = 0; i < shift.size(); ++i)
        shift[i] = std::round((shift[i] - wgs84[i]) * 1e9) / 1e9;
    return ShiftTerm(shift);
}

// Geocentric coordinates on the source ellipsoid, the source's shift to PZ-90.11, the target's
// shift run backwards, then geodetic coordinates on the target ellipsoid; a system whose
// parameters are all zero adds no Helmert step.
std::string ChainPipeline(const TSystem& from, const TSystem& to) {
    return "+proj=pipeline +step +proj=cart " + from.ellipsoid + HelmertStep(from.toPz9011, false) +
           HelmertStep(to.toPz9011, true) + " +step +inv +proj=cart " + to.ellipsoid;
}

namespace {

// The terms of a definition, without those that name no geometry.
std::vector<std::string> Terms(const std::string& definition) {
    std::vector<std::string> terms;
    std::size_t start = 0;
    while (start < definition.size()) {
        // With no further space, find gives npos, which is clamped to the end; the last term is
        // taken and start then passes the end. Empty pieces from repeated spaces are dropped.
        const std::size_t end = std::min(definition.find(' ', start), definition.size());
        std::string term = definition.substr(start, end - start);
        if (!term.empty() && term != "+no_defs" && term != "+type=crs") terms.push_back(term);
        start = end + 1;
    }
    return terms;
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// A geodetic definition's ellipsoid terms and its shift as Helmert terms (position
// vector, as +towgs84 is); no shift where it has none or all seven are zero.
struct TDatumTerms {
    std::string ellipsoid;
    std::optional<std::string> helmert;
    bool shifted = false;  // has a +towgs84 or +datum, which the library shifts with
};

TDatumTerms DatumTerms(const std::vector<std::string>& terms) {
    static constexpr const char* kNames[] = {"x", "y", "z", "rx", "ry", "rz", "s"};
    TDatumTerms datum;
    for (const std::string& term : terms) {
        // This term names the WGS 84 pivot itself, so it adds the WGS 84 ellipsoid once and marks
        // the definition shifted, but gives no Helmert terms.
        if (term == "+datum=WGS84") {
            if (datum.ellipsoid.find("+ellps=WGS84") == std::string::npos)
                datum.ellipsoid += " +ellps=WGS84";
            datum.shifted = true;
        } else if (StartsWith(term, "+towgs84=")) {
            datum.shifted = true;
            std::string helmert;
            bool zero = true;
            // Each comma-separated value becomes the next name's term, up to seven, so a
            // three-value +towgs84 gives only x, y and z.
            std::size_t start = term.find('=') + 1, index = 0;
            while (start <= term.size() && index < 7) {
                const std::size_t comma = std::min(term.find(',', start), term.size());
                const std::string value = term.substr(start, comma - start);
                double number = 1;  // a value that is no number is no zero
                std::from_chars(value.data(), value.data() + value.size(), number);
                zero = zero && number == 0;
                helmert += std::string(" +") + kNames[index++] + "=" + value;
                start = comma + 1;
            }
            // An all-zero shift leaves helmert unset, while shifted stays true.
            if (!zero) datum.helmert = helmert;
        } else if (StartsWith(term, "+ellps=") || StartsWith(term, "+a=") ||
                   StartsWith(term, "+rf=") || StartsWith(term, "+b=")) {
            // Each ellipsoid term is kept once, in the order met.
            if (datum.ellipsoid.find(term) == std::string::npos) datum.ellipsoid += " " + term;
        }
    }
    return datum;
}

// The projection terms of a plane definition, or none for a geodetic one.
std::optional<std::string> ProjectionTerms(const std::vector<std::string>& terms) {
    // Both an empty definition and a geodetic one give none; otherwise every term is kept, the
    // ellipsoid included, so the step carries the full definition.
    if (terms.empty() || terms.front() == "+proj=longlat") return std::nullopt;
    std::string text;
    for (const std::string& term : terms) text += " " + term;
    return text;
}

}  // namespace

// Returns pipeline steps, each beginning with a space, that take coordinates from one definition
// to the other.
std::string DefinitionSteps(const std::string& from, const std::string& to) {
    const std::vector<std::string> fromTerms = Terms(from), toTerms = Terms(to);
    const TDatumTerms fromDatum = DatumTerms(fromTerms), toDatum = DatumTerms(toTerms);
    std::string steps;
    if (const auto projection = ProjectionTerms(fromTerms)) steps += " +step +inv" + *projection;
    // A datum leg is added only when both sides are shifted and at least one shift is non-zero;
    // two definitions with +datum=WGS84 and no +towgs84 get only their projection steps.
    if (fromDatum.shifted && toDatum.shifted && (fromDatum.helmert || toDatum.helmert)) {
        steps += " +step +proj=cart" + fromDatum.ellipsoid;
        // The source's shift runs forward to the pivot and the target's runs back from it, as in
        // ChainPipeline.
        if (fromDatum.helmert)
            steps += " +step +proj=helmert" + *fromDatum.helmert + " +convention=position_vector";
        if (toDatum.helmert)
            steps +=
                " +step +inv +proj=helmert" + *toDatum.helmert + " +convention=position_vector";
        steps += " +step +inv +proj=cart" + toDatum.ellipsoid;
    }
    if (const auto projection = ProjectionTerms(toTerms)) steps += " +step" + *projection;
    return steps;
}

namespace {

// The id without the characters that column names do not take: "pz90.11" gives "pz9011".
std::string ColumnWordOf(const std::string& id) {
    std::string word;
    for (char c : id)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            word += c;
    return word;
}

bool IsColumnWord(const std::string& word) {
    // The word must also begin with a letter, so "9x" fails even though nothing is stripped from
    // it.
    return !word.empty() &&
           ((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z')) &&
           ColumnWordOf(word) == word;
}

}  // namespace

// Before storing, the id and both plane words are checked against the systems already held; a word
// matching an id, or a plane word of a system with a plane, is rejected.
void TSystemTable::Add(TSystem system) {
    for (const std::string* word : {&system.id, &system.planeWord, &system.planeAlias}) {
        if (word == &system.id && word->empty())
            throw std::invalid_argument("a system needs a word");
        if (!word->empty() && Find(*word))
            throw std::invalid_argument("the word " + *word + " names another system");
    }
    // A plane is reached through Find only by its word, so a system with a plane must have one.
    if (system.plane && system.planeWord.empty())
        throw std::invalid_argument("the plane of " + system.id + " needs a word");
    // A default derived from the id is checked the same way as a given column word.
    if (system.columnWord.empty()) system.columnWord = ColumnWordOf(system.id);
    if (!IsColumnWord(system.columnWord))
        throw std::invalid_argument("the columns of " + system.id +
                                    " need a word of letters, digits and underscores");
    for (const TSystemPtr& other : systems_)
        if (other->columnWord == system.columnWord)
            throw std::invalid_argument("the column word " + system.columnWord +
                                        " names another system");
    // The record is stored as a shared pointer to const, so the endpoints that Find returns share
    // it and it cannot change afterwards.
    systems_.push_back(std::make_shared<const TSystem>(std::move(system)));
}

// Systems are searched in the order added, and the first match wins. An id gives the geodetic
// endpoint and a plane word or alias gives the plane endpoint; an empty word never matches a plane
// word.
std::optional<TEndpoint> TSystemTable::Find(std::string_view word) const {
    for (const TSystemPtr& system : systems_) {
        if (system->id == word) return TEndpoint{system, false};
        if (system->plane && !word.empty() &&
            (system->planeWord == word || system->planeAlias == word))
            return TEndpoint{system, true};
    }
    return std::nullopt;
}

// Looks up by id only; an unknown id throws out_of_range instead of returning null.
TSystemPtr TSystemTable::At(std::string_view id) const {
    for (const TSystemPtr& system : systems_)
        if (system->id == id) return system;
    throw std::out_of_range("no system " + std::string(id));
}

// The function-local static is built once, on the first call, and its initialisation is
// thread-safe; a clash between the makers' words makes Add throw at that point.
const TSystemTable& BuiltInSystems() {
    static const TSystemTable table = [] {
        TSystemTable built;
        for (TSystem (*make)() : {Sk42, Sk95, Gsk2011, Pz9011, Wgs84}) built.Add(make());
        return built;
    }();
    return table;
}
