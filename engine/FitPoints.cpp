/*
 * Reads the common points of a fit from delimited text and writes the report of a fitted result.
 * ReadFitPoints splits each line with SplitFields and turns its fields into a TCommonPoint through
 * PointOfRow. For a known plane it then fixes the zone with PlaceInZone and, for a transverse
 * Mercator fit, turns the known easting and northing into degrees with KnownPlaneToGeodetic.
 * FitReport takes those points with a TFitResult whose residuals are read index by index alongside
 * the points. It appends parameters, errors, a summary and one row per point, then reads its own
 * system text back with ReadSystemText to add the pipeline and WKT.
 */
#include "FitPoints.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "CsvFields.h"
#include "ProjWkt.h"
#include "SystemFile.h"
#include "u_CoordFromStr.h"

namespace {

// The value to that many decimals, without the sign of one that rounds to zero.
std::string Fixed(double value, int decimals) {
    // Zeroes any value smaller than half a unit of the last decimal, so a tiny negative prints
    // without a minus sign. For example, -0.00004 at 4 decimals is below 0.00005 and prints as
    // "0.0000", not "-0.0000".
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    char text[64];
    return std::string(
        text,
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

std::string LineReason(std::size_t line, const std::string& text) {
    return "line " + std::to_string(line) + ": " + text;
}

// The names of a row's fields after the point's name.
const char* const* FieldNames(const TFitRequest& request) {
    // Each array is indexed by field number minus one, in the order the fields appear in a row;
    // the model and the known endpoint choose among them as PointOfRow does.
    static constexpr const char* kPlaneFields[] = {"local easting", "local northing",
                                                   "known easting", "known northing"};
    static constexpr const char* kTmercFields[] = {"local easting", "local northing", "known lat",
                                                   "known lon"};
    static constexpr const char* kShiftFields[] = {"local lat", "local lon", "local height",
                                                   "known lat", "known lon", "known height"};
    if (request.model == TFitModel::Helmert7) return kShiftFields;
    return request.model == TFitModel::Tmerc && !request.known.plane ? kTmercFields : kPlaneFields;
}

// One row's fields as a point, or the reason.
std::variant<TCommonPoint, std::string> PointOfRow(const std::vector<std::string>& fields,
                                                   std::size_t count, const TFitRequest& request) {
    const bool shift = request.model == TFitModel::Helmert7;
    const bool geodetic = request.model == TFitModel::Tmerc && !request.known.plane;
    // A row is the name plus six numbers for a seven-parameter shift, or the name plus four for a
    // plane key or a transverse Mercator fit.
    const std::size_t expected = shift ? 7 : 5;
    if (count != expected)
        return std::to_string(count) + " fields, not " + std::to_string(expected) +
               (shift      ? ": name, local lat, lon, height, known lat, lon, height"
                : geodetic ? ": name, local easting, northing, known lat, lon"
                           : ": name, local easting, northing, known easting, northing");
    TCommonPoint point;
    point.name = std::string(TrimBlanks(fields[0]));
    if (point.name.empty()) return std::string("the point has no name");
    const char* const* names = FieldNames(request);
    double values[6];
    for (std::size_t i = 1; i < expected; ++i) {
        const std::string_view text = TrimBlanks(fields[i]);
        std::string reason;
        // For a shift, fields 1, 2, 4 and 5 are angles and fields 3 and 6 are heights read as
        // plane numbers; the latitudes are fields 1 and 4. A transverse Mercator fit to geodetic
        // points has its angles in fields 3 (latitude) and 4.
        const bool angle = shift ? i % 3 != 0 : geodetic && i > 2;
        const bool latitude = shift ? i % 3 == 1 : i == 3;
        bool read = false;
        try {
            // values[i - 1] keeps the field's number at index i - 1, so index 0 is the first field
            // after the name.
            read = angle ? CoordFromStr(text, latitude, values[i - 1], reason)
                         : TryReadPlaneCoordinate(text, values[i - 1]);
        } catch (const EOverflow&) {
            return std::string(names[i - 1]) + " not read: number beyond the double range";
        }
        if (!read)
            return std::string(names[i - 1]) + " not read" + (reason.empty() ? "" : ": " + reason);
    }
    // With northingFirst the local pair, and a known plane pair, come northing first; first = 1
    // swaps them into easting-first order. Known geodetic fields keep latitude then longitude
    // whatever the flag.
    const int first = request.northingFirst ? 1 : 0;
    if (shift) {
        point.local =
            GeocentricOf(request.localEllipsoid->ellipsoid, values[0], values[1], values[2]);
        point.known =
            GeocentricOf(request.known.system->ellipsoid, values[3], values[4], values[5]);
    } else if (geodetic) {
        point.local = {values[first], values[1 - first], 0};
        // Stored as longitude, then latitude, from the fields' latitude-then-longitude order.
        point.known = {values[3], values[2], 0};
    } else {
        point.local = {values[first], values[1 - first], 0};
        point.known = {values[2 + first], values[3 - first], 0};
    }
    return point;
}

// The known eastings with the key's zone digits: those of the zone named, or of the first
// point; every point's must be that zone's.
std::optional<std::string> PlaceInZone(TFitPoints& read, const TFitRequest& request) {
    for (TCommonPoint& point : read.points) {
        // A known easting that already carries zone digits keeps them. One without them, and not
        // negative, gets the named zone's digits added, so that all eastings can be compared.
        const int32_t digits = ZoneDigitsOfX(point.known[0]);
        if (request.zone && digits == 0 && point.known[0] >= 0)
            point.known[0] += static_cast<double>(*request.zone) * GKMetresPerZoneDigit;
        // Without a named zone, the first point's digits set the zone, and every other point must
        // carry the same digits. The zone must also lie within the range allowed for the zone
        // width.
        const int32_t zone = request.zone ? *request.zone : ZoneDigitsOfX(read.points[0].known[0]);
        if (ZoneDigitsOfX(point.known[0]) != zone || !ZoneInRange(zone, request.width))
            return LineReason(point.line, "known easting is not in zone " + std::to_string(zone) +
                                              " (give --zone for eastings without zone digits)");
        read.zone = zone;
    }
    return std::nullopt;
}

// A transverse Mercator is fitted to the known plane's geodetic points: each known
// easting and northing becomes its longitude and latitude on the plane's ellipsoid.
std::optional<std::string> KnownPlaneToGeodetic(TFitPoints& read, const TFitRequest& request) {
    const std::string plane =
        PlaneDefinition(*request.known.system, read.zone, request.width, request.north);
    // The plane definition loses its trailing " +no_defs" so that the unit conversion step can
    // follow it in the pipeline. If proj_create fails, every point gets HUGE_VAL and the first
    // point is refused.
    const TPj inverse(proj_create(
        nullptr, ("+proj=pipeline +step +inv " + plane.substr(0, plane.rfind(" +no_defs")) +
                  " +step +proj=unitconvert +xy_in=rad +xy_out=deg")
                     .c_str()));
    for (TCommonPoint& point : read.points) {
        const PJ_COORD lonLat = inverse
                                    ? proj_trans(inverse.get(), PJ_FWD,
                                                 proj_coord(point.known[0], point.known[1], 0, 0))
                                    : proj_coord(HUGE_VAL, HUGE_VAL, 0, 0);
        // Refuses a point whose inverse is not finite or whose longitude lies outside the zone. An
        // easting that belongs to another zone would otherwise give a point far from the plane's
        // meridian.
        if (!std::isfinite(lonLat.lp.lam) || !std::isfinite(lonLat.lp.phi) ||
            !LonWithinZone(read.zone, request.width, lonLat.lp.lam))
            return LineReason(point.line, "known easting and northing are no point of zone " +
                                              std::to_string(read.zone));
        // From here the known coordinate holds longitude and latitude in degrees, not metres.
        point.known = {lonLat.lp.lam, lonLat.lp.phi, 0};
    }
    return std::nullopt;
}

}  // namespace

std::variant<TFitPoints, std::string> ReadFitPoints(std::string_view text,
                                                    const TFitRequest& request) {
    TFitPoints read;
    std::vector<std::string> fields;
    // number counts every line, blank lines and comments included, so each reason names the line
    // as it stands in the text.
    std::size_t start = 0, number = 0;
    // Text ending in '\n' yields no extra empty line, because the loop stops once start passes the
    // end.
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Drops the '\r' of a line that ends in "\r\n".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        ++number;
        // Only the first line is taken as the header, even when it is blank.
        if (IsBlankLine(line) || IsCommentLine(line) || (request.header && number == 1)) continue;
        std::size_t count = 0;
        std::string reason;
        // fields is reused from row to row; count, not fields.size(), gives this row's number of
        // fields.
        if (!SplitFields(line, request.delimiter, fields, count, reason))
            return LineReason(number, reason);
        auto point = PointOfRow(fields, count, request);
        if (auto* refused = std::get_if<std::string>(&point)) return LineReason(number, *refused);
        TCommonPoint& added = read.points.emplace_back(std::get<TCommonPoint>(std::move(point)));
        added.line = number;
        // A point is flagged as excluded when its name appears in request.excluded.
        added.excluded = std::find(request.excluded.begin(), request.excluded.end(), added.name) !=
                         request.excluded.end();
    }
    // Every name given for exclusion must match some point, so a misspelt name stops the read
    // instead of excluding nothing.
    for (const std::string& name : request.excluded)
        if (std::none_of(read.points.begin(), read.points.end(),
                         [&name](const TCommonPoint& point) { return point.name == name; }))
            return "no point " + name + " to exclude";
    // Zone placement must run before KnownPlaneToGeodetic, which builds its plane from read.zone.
    if (request.known.plane && !read.points.empty())
        if (const auto reason = PlaceInZone(read, request)) return *reason;
    if (request.model == TFitModel::Tmerc && request.known.plane)
        if (const auto reason = KnownPlaneToGeodetic(read, request)) return *reason;
    return read;
}

namespace {

// Radians per degree, used to show a key's rotation in degrees and arc-seconds.
constexpr double kDegree = 3.14159265358979323846 / 180;

std::string Residuals(const std::array<double, 3>& residual, bool shift) {
    std::string text = Fixed(residual[0], 4) + ";" + Fixed(residual[1], 4);
    if (shift) text += ";" + Fixed(residual[2], 4);
    return text;
}

std::string PointRows(const TFitPoints& points, const TFitResult& result) {
    const bool shift = result.model == TFitModel::Helmert7;
    // The header has twelve columns for a shift, which adds du and left_out_du, and ten otherwise.
    std::string text = shift ? "point;de;dn;du;length;left_out_de;left_out_dn;left_out_du;"
                               "left_out_length;left_out_error;test;mark\n"
                             : "point;de;dn;length;left_out_de;left_out_dn;left_out_length;"
                               "left_out_error;test;mark\n";
    for (std::size_t i = 0; i < points.points.size(); ++i) {
        const TCommonPoint& point = points.points[i];
        const TFitResidual& r = result.residuals[i];
        text += point.name + ";" + Residuals(r.residual, shift) + ";" + Fixed(r.length, 4) + ";";
        // With no left-out residual, ";;" or ";;;" leaves as many empty cells as Residuals plus
        // the length would fill: three, or four for a shift.
        text += r.leftOut ? Residuals(*r.leftOut, shift) + ";" + Fixed(*r.leftOutLength, 4)
                          : std::string(shift ? ";;;" : ";;");
        text += ";" + (r.leftOutError ? Fixed(*r.leftOutError, 4) : std::string());
        text += ";" + (r.test ? Fixed(*r.test, 2) : std::string());
        // "excluded" takes the place of "blunder" for a point left out of the fit.
        text += std::string(";") + (point.excluded ? "excluded" : r.marked ? "blunder" : "");
        text += "\n";
    }
    return text;
}

// The percentage without trailing zeros: "1", "0.05".
std::string Percent(double fraction) {
    char text[32];
    // Writes at most three significant digits, and the general format drops trailing zeros. A
    // fraction of 0.0005 gives "0.05".
    return std::string(
        text,
        std::to_chars(text, text + sizeof text, fraction * 100, std::chars_format::general, 3).ptr);
}

// The blunder test as it was made, and the points it marks.
std::string BlunderTest(const TFitPoints& points, const TFitResult& result) {
    std::string text = "blunder test: ";
    // The level for one point is the fit's level divided among the used points. A level of 1 %
    // over 20 points gives 0.05 % a point.
    if (result.critical)
        text += "each used point's left-out residual, studentized, against F(" +
                std::to_string(result.testDimensions) + ", " + std::to_string(result.testFreedom) +
                ") at " + Percent(kBlunderLevel) + " % for the fit (" +
                Percent(kBlunderLevel / result.used) + " % a point): critical value " +
                Fixed(*result.critical, 2) + "\n";
    else
        text += "none, " + std::to_string(result.freedom) + " degrees of freedom (more than " +
                std::to_string(result.testDimensions) + " are needed)\n";
    std::string marked;
    for (std::size_t i = 0; i < points.points.size(); ++i)
        if (result.residuals[i].marked)
            marked += (marked.empty() ? "" : ", ") + points.points[i].name;
    return text + "blunders: " + (marked.empty() ? std::string("none") : marked) + "\n";
}

std::string Summary(const TFitPoints& points, const TFitResult& result) {
    std::string text = "points: " + std::to_string(result.used) + " used of " +
                       std::to_string(points.points.size()) + "\n";
    text += "rms: " + Fixed(result.rms, 4) + " m (the residuals' lengths)\n";
    text += "standard error: " +
            (result.standardError ? Fixed(*result.standardError, 4) + " m of a coordinate"
                                  : std::string("none")) +
            ", " + std::to_string(result.freedom) + " degrees of freedom\n";
    // result.largest indexes both points.points and result.residuals, so there must be at least
    // one point.
    text += "largest residual: " + points.points[result.largest].name + ", " +
            Fixed(result.residuals[result.largest].length, 4) + " m\n";
    return text + BlunderTest(points, result);
}

// The parameters' standard errors and, where one correlates strongly with the others,
// that the points fix only their combination.
std::string ParameterErrors(const TFitResult& result) {
    std::string text = "standard errors:";
    for (const TFitParameter& p : result.parameters) {
        // Angles in degrees get 10 decimals, unitless parameters 12 and the rest 4.
        const int decimals = p.unit == "degrees" ? 10 : p.unit.empty() ? 12 : 4;
        // Only the parameter at the front's address gets a plain space before it; every later one
        // gets a comma.
        text += (&p == &result.parameters.front() ? " " : ", ") + p.name + " " +
                Fixed(p.error, decimals) + (p.unit.empty() ? "" : " " + p.unit);
    }
    text += "\n";
    if (const auto& c = result.correlated)
        text += "note: " + c->parameter + " correlates with the other parameters by " +
                Fixed(c->correlation, 6) +
                " (their multiple correlation): these points fix it only together with them, "
                "so that one by one the parameters' values and standard errors mean little; "
                "the points convert as their residuals show\n";
    return text;
}

std::string KeyParameters(const TFitRequest& request, const TFitPoints& points,
                          const TFitResult& result) {
    const TPlaneKey& key = result.key;
    std::string text = "key: " + std::string(FitModelWord(result.model)) + " from " +
                       request.known.Word() + ", zone " + std::to_string(points.zone) + " of " +
                       std::to_string(WidthDegrees(request.width)) + " degrees\n";
    text += "origin: " + Fixed(key.origin[0], 4) + " " + Fixed(key.origin[1], 4) + " (known), " +
            Fixed(key.localOrigin[0], 4) + " " + Fixed(key.localOrigin[1], 4) + " (local)\n";
    if (result.model == TFitModel::Affine)
        text += "matrix: " + Fixed(key.matrix[0], 12) + " " + Fixed(key.matrix[1], 12) + " " +
                Fixed(key.matrix[2], 12) + " " + Fixed(key.matrix[3], 12) + "\n";
    // Scale is also shown as its difference from 1 in parts per million: 1.0000025 shows as 2.5000
    // ppm. Rotation is converted from radians to degrees and to arc-seconds.
    text += "scale: " + Fixed(key.Scale(), 12) + " (" + Fixed((key.Scale() - 1) * 1e6, 4) +
            " ppm)\nrotation: " + Fixed(key.Rotation() / kDegree, 10) + " degrees (" +
            Fixed(key.Rotation() / kDegree * 3600, 4) + "\")\n";
    return text;
}

std::string TmercParameters(const TFitRequest& request, const TFitResult& result) {
    const TTmercParameters& p = result.projection;
    return "projection: tmerc on " + request.known.system->id + " from " + request.known.Word() +
           " (latitude of origin 0)\ncentral meridian: " + Fixed(p.centralMeridian, 10) +
           " degrees\nscale: " + Fixed(p.scale, 12) + " (" + Fixed((p.scale - 1) * 1e6, 4) +
           " ppm)\nfalse easting: " + Fixed(p.falseEasting, 4) +
           " m\nfalse northing: " + Fixed(p.falseNorthing, 4) + " m\n";
}

std::string ShiftParameters(const TFitRequest& request, const TFitResult& result) {
    const TSevenParameters& p = result.shift;
    return "shift: helmert7 from " + request.localEllipsoid->id + "'s ellipsoid to " +
           request.known.Word() + "\ntranslation: " + Fixed(p[0], 4) + " " + Fixed(p[1], 4) + " " +
           Fixed(p[2], 4) +
           " m\nrotation (coordinate frame, as GOST writes them): " + Fixed(p[3], 6) + " " +
           Fixed(p[4], 6) + " " + Fixed(p[5], 6) + " arc-seconds\nscale: " + Fixed(p[6], 6) +
           " ppm\n";
}

// The parameters as the model has them.
std::string Parameters(const TFitRequest& request, const TFitPoints& points,
                       const TFitResult& result) {
    switch (result.model) {
        case TFitModel::Helmert7:
            return ShiftParameters(request, result);
        case TFitModel::Tmerc:
            return TmercParameters(request, result);
        default:
            return KeyParameters(request, points, result);
    }
}

}  // namespace

std::string ShiftPipeline(const TFitRequest& request, const TFitResult& result) {
    const TSevenParameters& p = result.shift;
    const auto number = [](double value) { return Fixed(value, 9); };
    // The rotations stored in the result are coordinate-frame ones, as ShiftParameters labels
    // them. Negating them gives the position-vector signs that +convention=position_vector reads.
    // Points go to geocentric on the local ellipsoid, through the shift, then back to geodetic on
    // the known system's ellipsoid.
    return "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart " +
           request.localEllipsoid->ellipsoid + " +step +proj=helmert +x=" + number(p[0]) +
           " +y=" + number(p[1]) + " +z=" + number(p[2]) + " +rx=" + number(-p[3]) +
           " +ry=" + number(-p[4]) + " +rz=" + number(-p[5]) + " +s=" + number(p[6]) +
           " +convention=position_vector +step +inv +proj=cart " + request.known.system->ellipsoid +
           " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
}

std::string FittedSystemText(const TFitRequest& request, const TFitPoints& points,
                             const TFitResult& result, const std::string& name) {
    // The model selects the system text: a datum for a shift, a projection for a transverse
    // Mercator fit, otherwise a key on the known plane's zone.
    if (result.model == TFitModel::Helmert7)
        return DatumSystemText(name, *request.known.system, *request.localEllipsoid,
                               {&result, &points.points});
    if (result.model == TFitModel::Tmerc)
        return ProjectionSystemText(name, *request.known.system, {&result, &points.points});
    return KeySystemText(name, request.known, points.zone, request.width, request.north,
                         {&result, &points.points});
}

std::string FitReport(const TFitRequest& request, const TFitPoints& points,
                      const TFitResult& result, const std::string& name) {
    const bool shift = result.model == TFitModel::Helmert7;
    std::string text = Parameters(request, points, result) + ParameterErrors(result) +
                       Summary(points, result) + PointRows(points, result);
    if (shift) text += "pipeline: " + ShiftPipeline(request, result) + "\n";
    // The report's system text is read back as a system; the WKT and pipeline below come from that
    // reading. When the text is refused, the report ends with the reason instead.
    const auto system = ReadSystemText(FittedSystemText(request, points, result, name), "fitted");
    if (const auto* refused = std::get_if<std::string>(&system))
        return text + "refused as a system: " + *refused + "\n";
    const TSystem& fitted = *std::get<TSystemPtr>(system);
    // A shift fit has no plane of its own, so its WKT is that of a geodetic longlat system on the
    // fitted ellipsoid.
    if (shift)
        return text +
               "wkt: " + DatumWkt(fitted, "+proj=longlat " + fitted.ellipsoid + " +no_defs") + "\n";
    return text + "pipeline (" + request.known.system->id + " lon, lat in degrees to the local " +
           "easting, northing): " + LocalPipeline(*fitted.local) + "\nwkt: " + LocalWkt(fitted) +
           "\n";
}
