#include "BatchConverter.h"

#include <cmath>
#include <cstdint>

#include "Cp1251.h"
#include "FloatFormat.h"
#include "u_CoordFromStr.h"

namespace {

constexpr char kSeparator = '.';
constexpr double kMetresPerZoneDigit = 1000000;

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// UTF-8 where the line is valid UTF-8, code page 1251 otherwise.
std::string LineBytes(std::string_view line) {
    std::string bytes;
    if (Cp1251FromUtf8(line, bytes)) return bytes;
    return std::string(line);
}

std::string PaddedNumber(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

}  // namespace

struct TBatchConverter::Point {
    std::optional<double> wgsLat, wgsLon, skLat, skLon, x, y;
    std::optional<int32_t> zone;
    std::optional<bool> north;
    std::string status;
    bool Failed() const { return !status.empty(); }
};

TBatchLine TBatchConverter::ConvertLine(std::string_view line, long long lineNumber) {
    if (IsBlankLine(line) || line.front() == '#') return {std::string(line), false, ""};
    Point point;
    const std::size_t split = line.find_first_of(";\t");
    if (split == std::string_view::npos ||
        line.find_first_of(";\t", split + 1) != std::string_view::npos) {
        point.status = "not two fields";
    } else {
        const std::string first = LineBytes(line.substr(0, split));
        const std::string second = LineBytes(line.substr(split + 1));
        if (options_.from == TBatchSource::gk) {
            double x, y;
            try {
                if (!TryStrToFloatAuto(first, x))
                    point.status = "x not read";
                else if (!TryStrToFloatAuto(second, y))
                    point.status = "y not read";
            } catch (const EOverflow&) {
                point.status = "number beyond the double range";
            }
            if (!point.Failed()) {
                point.x = x;
                point.y = y;
                FromPlane(point);
            }
        } else {
            // Longitude first, as the window reads them.
            double lat, lon;
            if (!CoordFromStr(second, false, lon))
                point.status = "longitude not read";
            else if (!CoordFromStr(first, true, lat))
                point.status = "latitude not read";
            const bool wgs84 = options_.from == TBatchSource::wgs84;
            if (!point.Failed()) {
                (wgs84 ? point.wgsLat : point.skLat) = lat;
                (wgs84 ? point.wgsLon : point.skLon) = lon;
                FromGeodetic(point, wgs84);
            }
        }
    }
    return {Row(point, lineNumber), true, point.status};
}

TBatchLine TBatchConverter::RefuseLine(long long lineNumber, const std::string& reason) const {
    Point point;
    point.status = reason;
    return {Row(point, lineNumber), true, reason};
}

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

void TBatchConverter::FromPlane(Point& point) {
    const double leading = std::floor(*point.x / kMetresPerZoneDigit);
    if (!options_.zone && !(leading >= 1 && leading <= 60)) {
        point.status = "zone out of range";
        return;
    }
    point.zone = options_.zone ? *options_.zone : static_cast<int32_t>(leading);
    point.north = !options_.south;
    double lon = *point.x, lat = *point.y;
    if (!Step(MakeGKProjDef(*point.zone, *point.north), TCoordKind::Projected,
              std::string(ProjDefSK42), TCoordKind::Geodetic, lon, lat, point))
        return;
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
    int code = 0;
    if (transformer->Ready() && transformer->Transform(x, y, code)) return true;
    if (point.status.empty()) {
        point.status = !transformer->Ready() ? "definition refused"
                       : code != 0           ? TProjTransformer::ErrorText(code)
                                             : "result is not a number";
    }
    return false;
}

std::string TBatchConverter::Row(const Point& point, long long lineNumber) const {
    auto angle = [this](const std::optional<double>& value, bool isLatitude) {
        if (!value) return std::string();
        return options_.dms ? FormatDms(*value, isLatitude) : FormatFixed8(*value, kSeparator);
    };
    auto metres = [](const std::optional<double>& value) {
        return value ? FormatFixed8(*value, kSeparator) : std::string();
    };
    std::string row = std::to_string(lineNumber);
    for (const std::string& field :
         {angle(point.wgsLat, true), angle(point.wgsLon, false), angle(point.skLat, true),
          angle(point.skLon, false), point.zone ? std::to_string(*point.zone) : std::string(),
          point.north ? std::string(*point.north ? "1" : "0") : std::string(), metres(point.x),
          metres(point.y), point.Failed() ? point.status : std::string("ok")}) {
        row += ';';
        row += field;
    }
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
