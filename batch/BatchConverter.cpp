#include "BatchConverter.h"

#include <cmath>
#include <cstdint>

#include "Cp1251.h"
#include "FloatFormat.h"
#include "u_CoordFromStr.h"

namespace {

constexpr char kSeparator = '.';
// Gauss-Kruger zones are 6 degrees wide; a plane point that comes out further than this
// from its zone's central meridian was typed for another zone or with x and y swapped.
constexpr double kMostDegreesFromCentralMeridian = 4;

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A line as the code page 1251 bytes the readers expect: UTF-8 where the line is valid
// UTF-8; code page 1251 where it holds no valid multi-byte UTF-8 sequence, its dashes read
// as minus signs as in window text. Otherwise the reason it cannot be read.
std::string LineBytes(std::string_view line, std::string& bytes) {
    if (line.find('\0') != std::string_view::npos) return "NUL byte in the line";
    if (Cp1251FromUtf8(line, bytes)) return "";
    for (std::size_t i = 0; i < line.size(); ++i) {
        char32_t codePoint;
        if (static_cast<unsigned char>(line[i]) >= 0x80 && Utf8SequenceAt(line, i, codePoint) > 1)
            return "mixed encodings";
    }
    bytes = Cp1251WithPlainDashes(line);
    return "";
}

// A field as a CSV reader takes it back: quoted when it holds a separator or a quote.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(";\t\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string PaddedNumber(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::string BatchHeader(const TBatchOptions& options) {
    std::string header = std::string(options.fileColumn ? "line;file;" : "line;") +
                         "wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_x;gk_y;";
    for (TSheetScale scale : options.sheets)
        header.append("sheet_").append(SheetScaleName(scale)).append(";");
    return header + "status";
}

struct TBatchConverter::Point {
    std::optional<double> wgsLat, wgsLon, skLat, skLon, x, y;
    std::optional<int32_t> zone;
    std::optional<bool> north;
    std::string status;
    bool Failed() const { return !status.empty(); }
};

TBatchLine TBatchConverter::ConvertLine(std::string_view line, TLinePlace place) {
    if (IsBlankLine(line) || line.front() == '#') return {std::string(line), false, ""};
    Point point;
    std::string bytes;
    point.status = LineBytes(line, bytes);
    if (point.Failed()) return {Row(point, place), true, point.status};
    const std::string_view fields = bytes;
    const std::size_t split = fields.find_first_of(";\t");
    if (split == std::string_view::npos ||
        fields.find_first_of(";\t", split + 1) != std::string_view::npos)
        point.status = "not two fields";
    else if (options_.from == TBatchSource::Gk)
        ReadPlane(fields.substr(0, split), fields.substr(split + 1), point);
    else
        ReadGeodetic(fields.substr(0, split), fields.substr(split + 1), point);
    return {Row(point, place), true, point.status};
}

// Longitude first, as the window reads them.
void TBatchConverter::ReadGeodetic(std::string_view first, std::string_view second, Point& point) {
    double lat, lon;
    std::string reason;
    if (!CoordFromStr(second, false, lon, reason)) {
        point.status = "longitude: " + reason;
        return;
    }
    if (!CoordFromStr(first, true, lat, reason)) {
        point.status = "latitude: " + reason;
        return;
    }
    const bool wgs84 = options_.from == TBatchSource::Wgs84;
    (wgs84 ? point.wgsLat : point.skLat) = lat;
    (wgs84 ? point.wgsLon : point.skLon) = lon;
    FromGeodetic(point, wgs84);
}

void TBatchConverter::ReadPlane(std::string_view first, std::string_view second, Point& point) {
    double x, y;
    try {
        if (!TryReadPlaneCoordinate(first, x)) {
            point.status = "x not read";
            return;
        }
        if (!TryReadPlaneCoordinate(second, y)) {
            point.status = "y not read";
            return;
        }
    } catch (const EOverflow&) {
        point.status = "number beyond the double range";
        return;
    }
    point.x = x;
    point.y = y;
    FromPlane(point);
}

TBatchLine TBatchConverter::RefuseLine(TLinePlace place, const std::string& reason) const {
    Point point;
    point.status = reason;
    return {Row(point, place), true, reason};
}

// The same chain of steps as the window's ConvertFromWGS84 and ConvertFromSK42
// (app/workflows), through transformations kept per thread; the test
// Sk42Batch.RowsEqualWhatTheWindowWrites holds the two to the same numbers.
// From WGS84: to SK-42, then to the plane. From SK-42: to the plane and, even when that
// fails, to WGS84.
void TBatchConverter::FromGeodetic(Point& point, bool wgs84) {
    const std::string wgs84Def(ProjDefWGS84), sk42Def(ProjDefSK42);
    if (wgs84) {
        double lon = *point.wgsLon, lat = *point.wgsLat;
        if (!Step(wgs84Def, TCoordKind::Geodetic, sk42Def, TCoordKind::Geodetic, lon, lat, point))
            return;
        point.skLon = lon;
        point.skLat = lat;
    }
    const int32_t zone = options_.zone ? *options_.zone : GKZoneFromLon(*point.skLon);
    const bool north = GKNorthFromLat(*point.skLat);
    double x = *point.skLon, y = *point.skLat;
    if (Step(sk42Def, TCoordKind::Geodetic, MakeGKProjDef(zone, north), TCoordKind::Projected, x, y,
             point)) {
        point.x = x;
        point.y = y;
        point.zone = zone;
        point.north = north;
    }
    if (!wgs84) {
        double lon = *point.skLon, lat = *point.skLat;
        if (Step(sk42Def, TCoordKind::Geodetic, wgs84Def, TCoordKind::Geodetic, lon, lat, point)) {
            point.wgsLon = lon;
            point.wgsLat = lat;
        }
    }
}

// The window's ConvertFromGK, with the zone from x's digits instead of the zone list. A
// zone the user named must match them; an easting without zone digits is read in it.
void TBatchConverter::FromPlane(Point& point) {
    const int32_t digits = GKZoneDigitsOfX(*point.x);
    int32_t zone = digits;
    if (options_.zone && digits == 0 && *point.x >= 0) {
        zone = *options_.zone;
        *point.x += zone * GKMetresPerZoneDigit;
    } else if (!GKZoneInRange(digits)) {
        point.status = "zone out of range";
        return;
    } else if (options_.zone && digits != *options_.zone) {
        point.status =
            "x is in zone " + std::to_string(digits) + ", not " + std::to_string(*options_.zone);
        return;
    }
    point.zone = zone;
    point.north = !options_.south;
    double lon = *point.x, lat = *point.y;
    if (!Step(MakeGKProjDef(zone, *point.north), TCoordKind::Projected, std::string(ProjDefSK42),
              TCoordKind::Geodetic, lon, lat, point))
        return;
    if (std::fabs(std::remainder(lon - GKCentralMeridian(zone), 360.0)) >
        kMostDegreesFromCentralMeridian) {
        point.status = "outside zone " + std::to_string(zone) + ": are x and y swapped?";
        return;
    }
    point.skLon = lon;
    point.skLat = lat;
    if (Step(std::string(ProjDefSK42), TCoordKind::Geodetic, std::string(ProjDefWGS84),
             TCoordKind::Geodetic, lon, lat, point)) {
        point.wgsLon = lon;
        point.wgsLat = lat;
    }
}

// One transform through this thread's transformation for the pair, made on first use.
// A failure keeps the first reason in the point's status.
bool TBatchConverter::Step(const std::string& srcDef, TCoordKind srcKind, const std::string& dstDef,
                           TCoordKind dstKind, double& x, double& y, Point& point) {
    auto& transformer = transformers_[{srcDef, dstDef}];
    if (!transformer)
        transformer = std::make_unique<TProjTransformer>(srcDef, srcKind, dstDef, dstKind);
    const TTransformOutcome outcome = transformer->Transform(x, y);
    if (outcome.Ok()) return true;
    if (point.status.empty()) point.status = outcome.Reason();
    return false;
}

std::string TBatchConverter::Row(const Point& point, TLinePlace place) const {
    auto angle = [this](const std::optional<double>& value, bool isLatitude) {
        if (!value) return std::string();
        return options_.dms ? FormatDms(*value, isLatitude) : FormatFixed8(*value, kSeparator);
    };
    auto metres = [](const std::optional<double>& value) {
        return value ? FormatFixed8(*value, kSeparator) : std::string();
    };
    std::string row = std::to_string(place.number);
    if (options_.fileColumn) row += ';' + CsvField(place.fileName);
    for (const std::string& field :
         {angle(point.wgsLat, true), angle(point.wgsLon, false), angle(point.skLat, true),
          angle(point.skLon, false), point.zone ? std::to_string(*point.zone) : std::string(),
          point.north ? std::string(*point.north ? "1" : "0") : std::string(), metres(point.x),
          metres(point.y)}) {
        row += ';';
        row += field;
    }
    for (TSheetScale scale : options_.sheets) {
        row += ';';
        if (point.skLat) row += SheetName(*point.skLat, *point.skLon, scale);
    }
    row += ';';
    row += point.Failed() ? point.status : std::string("ok");
    return row;
}

std::string FormatDms(double degrees, bool isLatitude) {
    constexpr long long kUnitsPerSecond = 10000, kUnitsPerMinute = 60 * kUnitsPerSecond,
                        kUnitsPerDegree = 60 * kUnitsPerMinute;
    const long long units = std::llround(std::fabs(degrees) * kUnitsPerDegree);
    const bool negative = degrees < 0 && units != 0;
    const char hemisphere = isLatitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    const long long rest = units % kUnitsPerDegree;
    return std::to_string(units / kUnitsPerDegree) + ' ' + PaddedNumber(rest / kUnitsPerMinute, 2) +
           ' ' + PaddedNumber(rest % kUnitsPerMinute / kUnitsPerSecond, 2) + '.' +
           PaddedNumber(rest % kUnitsPerSecond, 4) + hemisphere;
}
