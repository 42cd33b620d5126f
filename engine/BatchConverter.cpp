#include "BatchConverter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "Cp1251.h"
#include "u_CoordFromStr.h"

namespace {

// A line as the code page 1251 bytes the readers expect: UTF-8 where the line is valid
// UTF-8; code page 1251 where it holds no valid multi-byte UTF-8 sequence, its dashes read
// as minus signs as in window text. Otherwise the reason it cannot be read.
const char* LineBytes(std::string_view line, std::string& bytes) {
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

}  // namespace

std::string_view Sk42Definition(TBatchShift shift) {
    return shift == TBatchShift::Gost2008 ? ProjDefSK42Gost2008 : ProjDefSK42;
}

TBatchConverter::TBatchConverter(const TBatchOptions& options)
    : options_(options), writer_(options), sk42Def_(Sk42Definition(options.shift)), fields_(2) {
    if (options.BeyondTheWindow()) systems_ = std::make_unique<TSystemsConverter>(options);
}

TBatchConverter::~TBatchConverter() = default;

TBatchLine TBatchConverter::ConvertLine(std::string_view line, TLinePlace place, std::string& out,
                                        const TRowLayout& layout) {
    // Copied as UTF-8, whatever the input's encoding, like every other row.
    const auto copyThrough = [&] {
        if (options_.format == TBatchFormat::Csv)
            out.append(Utf8WithCp1251Bytes(line)).append(1, '\n');
        return TBatchLine{false, ""};
    };
    if (IsBlankLine(line) || IsCommentLine(line)) return copyThrough();
    Point point;
    kept_.clear();
    point.status = LineBytes(line, bytes_);
    std::size_t count = 0;
    if (!point.Failed() && !SplitFields(bytes_, options_.delimiter, fields_, count, reason_))
        point.status = reason_;
    if (point.Failed()) return Finish(point, place, out);
    if (count == 0) return copyThrough();  // a row of empty fields
    if (options_.keep) KeepFields(line, layout);
    const std::size_t needed = static_cast<std::size_t>(
        std::max(layout.coordinates[0], layout.coordinates[1]));
    if (!options_.columns && count != 2) {
        point.status = "not two fields";
    } else if (count < needed) {
        point.status = "no field " + std::to_string(needed);
    } else if (options_.keep && count > layout.headerFields) {
        // Its last fields would have no column to go to.
        point.status = std::to_string(count) + " fields, the header row has " +
                       std::to_string(layout.headerFields);
    } else {
        const std::string& first = fields_[layout.coordinates[0] - 1];
        const std::string& second = fields_[layout.coordinates[1] - 1];
        if (SourceSystem(options_.from).plane)
            ReadPlane(first, second, point);
        else
            ReadGeodetic(first, second, point);
    }
    return Finish(point, place, out);
}

// The line's kept fields as UTF-8 texts, whatever its encoding, so that no character
// of them is lost; a row that ends early leaves the last ones empty.
void TBatchConverter::KeepFields(std::string_view line, const TRowLayout& layout) {
    std::size_t count = 0;
    if (!SplitFields(Utf8WithCp1251Bytes(line), options_.delimiter, keptFields_, count, reason_))
        count = 0;
    for (int position : layout.kept)
        kept_.push_back(static_cast<std::size_t>(position) <= count ? keptFields_[position - 1]
                                                                     : std::string());
}

namespace {

// The --columns fields' positions among the header row's names.
bool FindCoordinateColumns(const std::vector<std::string>& names, std::size_t count,
                           const TBatchOptions& options, TFieldPositions& positions,
                           std::string& reason) {
    for (std::size_t i = 0; i < 2; ++i) {
        const TFieldRef& ref = (*options.columns)[i];
        positions[i] = ref.position;
        if (ref.position > 0) continue;
        int found = 0;
        for (std::size_t j = 0; j < count; ++j)
            if (SameIgnoringCase(TrimBlanks(names[j]), ref.name)) {
                if (found) {
                    reason = "column \"" + ref.name + "\" stands twice in the header row";
                    return false;
                }
                found = static_cast<int>(j + 1);
            }
        if (!found) {
            reason = "no column \"" + ref.name + "\" in the header row";
            return false;
        }
        positions[i] = found;
    }
    return true;
}

// The names of the header row's other fields, a nameless one called after its position;
// false when one is given twice or is the name of an output column, which programs that
// read the output could not tell apart (letter case aside).
bool KeptColumns(const std::vector<std::string>& names, std::size_t count,
                 const TBatchOptions& options, TRowLayout& layout,
                 std::vector<std::string>& keptNames, std::string& reason) {
    std::vector<std::string> taken;
    for (const TBatchColumn& column : BatchColumns(options)) taken.push_back(column.name);
    for (std::size_t j = 0; j < count; ++j) {
        const int position = static_cast<int>(j + 1);
        if (position == layout.coordinates[0] || position == layout.coordinates[1]) continue;
        std::string name(TrimBlanks(names[j]));
        if (name.empty()) name = "field_" + std::to_string(position);
        for (const std::string& other : taken)
            if (SameIgnoringCase(other, name)) {
                reason = "column \"" + name + "\" of the header row " +
                         (std::count(keptNames.begin(), keptNames.end(), other)
                              ? "stands twice"
                              : "has the name of an output column");
                return false;
            }
        taken.push_back(name);
        keptNames.push_back(name);
        layout.kept.push_back(position);
    }
    return true;
}

}  // namespace

bool LayoutFromHeader(std::string_view header, const TBatchOptions& options, TRowLayout& layout,
                      std::vector<std::string>& keptNames, std::string& reason) {
    layout = TRowLayout();
    keptNames.clear();
    if (!options.columns) return true;
    std::vector<std::string> names;
    std::size_t count = 0;
    if (!SplitFields(Utf8WithCp1251Bytes(header), options.delimiter, names, count, reason)) {
        reason = "header row: " + reason;
        return false;
    }
    layout.headerFields = count;
    return FindCoordinateColumns(names, count, options, layout.coordinates, reason) &&
           (!options.keep || KeptColumns(names, count, options, layout, keptNames, reason));
}

TBatchLine TBatchConverter::ConvertGpxPoint(const TGpxPoint& gpxPoint, TLinePlace place,
                                            std::string& out) {
    if (gpxPoint.kind == TGpxItemKind::End) {
        if (options_.format == TBatchFormat::Gpx) out += gpxPoint.lead;
        return {false, ""};
    }
    Point point;
    if (!gpxPoint.hasLat)
        point.status = "no lat attribute";
    else if (!gpxPoint.hasLon)
        point.status = "no lon attribute";
    else if (!Cp1251FromUtf8(gpxPoint.lat, fields_[0]) || !Cp1251FromUtf8(gpxPoint.lon, fields_[1]))
        point.status = "lat or lon not UTF-8";
    else
        ReadGeodetic(fields_[0], fields_[1], point);
    place.name = gpxPoint.name;
    return Finish(point, place, out, &gpxPoint);
}

// Longitude first, as the window reads them.
void TBatchConverter::ReadGeodetic(std::string_view lat, std::string_view lon, Point& point) {
    double latValue, lonValue;
    std::string reason;
    if (!CoordFromStr(lon, false, lonValue, reason)) {
        point.status = "longitude: " + reason;
        return;
    }
    if (!CoordFromStr(lat, true, latValue, reason)) {
        point.status = "latitude: " + reason;
        return;
    }
    if (systems_) return systems_->FromGeodetic(lonValue, latValue, point);
    const bool wgs84 = options_.from != TBatchSource::Sk42;
    (wgs84 ? point.wgsLat : point.skLat) = latValue;
    (wgs84 ? point.wgsLon : point.skLon) = lonValue;
    FromGeodetic(point, wgs84);
}

void TBatchConverter::ReadPlane(std::string_view first, std::string_view second, Point& point) {
    const std::string_view easting = options_.northingFirst ? second : first;
    const std::string_view northing = options_.northingFirst ? first : second;
    double x, y;
    try {
        if (!TryReadPlaneCoordinate(easting, x)) {
            point.status = "easting not read";
            return;
        }
        if (!TryReadPlaneCoordinate(northing, y)) {
            point.status = "northing not read";
            return;
        }
    } catch (const EOverflow&) {
        point.status = "number beyond the double range";
        return;
    }
    if (systems_) return systems_->FromPlane(x, y, point);
    point.easting = x;
    point.northing = y;
    FromPlane(point);
}

TBatchLine TBatchConverter::RefuseLine(TLinePlace place, const std::string& reason,
                                       std::string& out) {
    Point point;
    point.status = reason;
    return Finish(point, place, out);
}

// The same chain of steps as the window's ConvertFromWGS84 and ConvertFromSK42
// (app/workflows), through transformations kept per thread; the test
// Sk42Batch.RowsEqualWhatTheWindowWrites holds the two to the same numbers.
// From WGS84: to SK-42, then to the plane. From SK-42: to the plane and, even when that
// fails, to WGS84.
void TBatchConverter::FromGeodetic(Point& point, bool wgs84) {
    if (wgs84) {
        double lon = *point.wgsLon, lat = *point.wgsLat;
        if (!TransformNotingFailure(Geodetic(true), lon, lat, point)) return;
        point.skLon = lon;
        point.skLat = lat;
    }
    const int32_t zone = options_.zone ? *options_.zone : GKZoneFromLon(*point.skLon);
    const bool north = GKNorthFromLat(*point.skLat);
    double x = *point.skLon, y = *point.skLat;
    // A forced zone far from the point would give plane numbers with another zone's
    // digits, or none of any zone.
    if (!GKLonWithinZone(zone, *point.skLon)) {
        point.status = "outside zone " + std::to_string(zone);
    } else if (TransformNotingFailure(Plane(true, zone, north), x, y, point)) {
        point.easting = x;
        point.northing = y;
        point.zone = zone;
        point.north = north;
    }
    if (!wgs84) {
        double lon = *point.skLon, lat = *point.skLat;
        if (TransformNotingFailure(Geodetic(false), lon, lat, point)) {
            point.wgsLon = lon;
            point.wgsLat = lat;
        }
    }
}

// The window's ConvertFromGK, with the zone from the easting's digits instead of the
// zone list. A zone the user named must match them; an easting without zone digits is
// read in it.
void TBatchConverter::FromPlane(Point& point) {
    const int32_t digits = GKZoneDigitsOfX(*point.easting);
    int32_t zone = digits;
    if (options_.zone && digits == 0 && *point.easting >= 0) {
        zone = *options_.zone;
        *point.easting += zone * GKMetresPerZoneDigit;
    } else if (!GKZoneInRange(digits)) {
        point.status = "zone out of range";
        return;
    } else if (options_.zone && digits != *options_.zone) {
        point.status = "easting is in zone " + std::to_string(digits) + ", not " +
                       std::to_string(*options_.zone);
        return;
    }
    point.zone = zone;
    point.north = !options_.south;
    double lon = *point.easting, lat = *point.northing;
    if (!TransformNotingFailure(Plane(false, zone, *point.north), lon, lat, point)) return;
    if (!GKLonWithinZone(zone, lon)) {
        point.status =
            "outside zone " + std::to_string(zone) + ": are easting and northing swapped?";
        return;
    }
    double x = lon, y = lat;
    if (!Plane(true, zone, *point.north).Transform(x, y).Ok() ||
        !GKRoundTripHolds(*point.easting, *point.northing, x, y)) {
        point.status = "not a point of zone " + std::to_string(zone);
        return;
    }
    point.skLon = lon;
    point.skLat = lat;
    if (TransformNotingFailure(Geodetic(false), lon, lat, point)) {
        point.wgsLon = lon;
        point.wgsLat = lat;
    }
}

TProjTransformer& TBatchConverter::Geodetic(bool toSk42) {
    TTransformerPtr& slot = toSk42 ? wgs84ToSk42_ : sk42ToWgs84_;
    if (!slot)
        slot = toSk42 ? MakeTransformer(ProjDefWGS84, TCoordKind::Geodetic, sk42Def_,
                                        TCoordKind::Geodetic)
                      : MakeTransformer(sk42Def_, TCoordKind::Geodetic, ProjDefWGS84,
                                        TCoordKind::Geodetic);
    return *slot;
}

TProjTransformer& TBatchConverter::Plane(bool toPlane, int32_t zone, bool north) {
    TTransformerPtr& slot = (toPlane ? sk42ToPlane_ : planeToSk42_)[north][zone];
    if (!slot) {
        const std::string plane = MakeGKProjDef(zone, north);
        slot = toPlane
                   ? MakeTransformer(sk42Def_, TCoordKind::Geodetic, plane, TCoordKind::Projected)
                   : MakeTransformer(plane, TCoordKind::Projected, sk42Def_, TCoordKind::Geodetic);
    }
    return *slot;
}

std::unique_ptr<TProjTransformer> TBatchConverter::MakeTransformer(std::string_view srcDef,
                                                                   TCoordKind srcKind,
                                                                   std::string_view dstDef,
                                                                   TCoordKind dstKind) {
    return std::make_unique<TProjTransformer>(std::string(srcDef), srcKind, std::string(dstDef),
                                              dstKind);
}

TBatchLine TBatchConverter::Finish(const Point& point, TLinePlace place, std::string& out,
                                   const TGpxPoint* gpxPoint) {
    writer_.Append({point, place, kept_, gpxPoint}, out);
    return {true, point.status};
}
