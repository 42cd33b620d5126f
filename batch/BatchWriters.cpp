#include "BatchWriters.h"

#include "DmsFormat.h"
#include "FloatFormat.h"
#include "GeoJsonFile.h"
#include "GpxFile.h"
#include "KmlFile.h"

namespace {

using TValue = std::optional<double> TBatchPoint::*;

TBatchColumn Column(std::string name, TColumnPart part, TColumnKind kind,
                    std::function<void(const TBatchRow&, std::string&)> write) {
    TBatchColumn column;
    column.name = std::move(name);
    column.kind = kind;
    column.write = std::move(write);
    column.part = part;
    return column;
}

TBatchColumn AngleColumn(std::string name, TColumnPart part, TValue value, bool isLatitude,
                         const TBatchOptions& options) {
    const bool dms = options.dms;
    const char separator = options.NumberSeparator();
    const TColumnKind kind = dms ? TColumnKind::Text : TColumnKind::Real;
    return Column(std::move(name), part, kind, [=](const TBatchRow& row, std::string& out) {
        const std::optional<double>& angle = row.point.*value;
        if (!angle) return;
        if (dms)
            out += FormatDms(*angle, isLatitude, separator);
        else
            AppendFixed8(out, *angle, separator);
    });
}

TBatchColumn MetresColumn(std::string name, TValue value, const TBatchOptions& options) {
    const char separator = options.NumberSeparator();
    return Column(std::move(name), TColumnPart::Value, TColumnKind::Real,
                  [=](const TBatchRow& row, std::string& out) {
                      if (const std::optional<double>& metres = row.point.*value)
                          AppendFixed8(out, *metres, separator);
                  });
}

std::vector<TKmlField> KmlFields(const std::vector<TBatchColumn>& columns) {
    std::vector<TKmlField> fields;
    for (const TBatchColumn& column : columns) fields.push_back({column.name, column.kind});
    return fields;
}

}  // namespace

std::vector<TBatchColumn> BatchColumns(const TBatchOptions& options) {
    using P = TColumnPart;
    using K = TColumnKind;
    std::vector<TBatchColumn> columns;
    columns.push_back(Column(
        "line", P::Place, K::Integer,
        [](const TBatchRow& row, std::string& out) { out += std::to_string(row.place.number); }));
    if (options.fileColumn)
        columns.push_back(
            Column("file", P::Place, K::Text,
                   [](const TBatchRow& row, std::string& out) { out += row.place.fileName; }));
    for (std::size_t i = 0; i < options.keptNames.size(); ++i)
        columns.push_back(Column(options.keptNames[i], P::Kept, K::Text,
                                 [i](const TBatchRow& row, std::string& out) {
                                     if (i < row.kept.size()) out += row.kept[i];
                                 }));
    if (options.from == TBatchSource::Gpx)
        columns.push_back(
            Column("name", P::Place, K::Text,
                   [](const TBatchRow& row, std::string& out) { out += row.place.name; }));
    columns.push_back(AngleColumn("wgs84_lat", P::Wgs84, &TBatchPoint::wgsLat, true, options));
    columns.push_back(AngleColumn("wgs84_lon", P::Wgs84, &TBatchPoint::wgsLon, false, options));
    columns.push_back(AngleColumn("sk42_lat", P::Value, &TBatchPoint::skLat, true, options));
    columns.push_back(AngleColumn("sk42_lon", P::Value, &TBatchPoint::skLon, false, options));
    columns.push_back(
        Column("zone", P::Value, K::Integer, [](const TBatchRow& row, std::string& out) {
            if (row.point.zone) out += std::to_string(*row.point.zone);
        }));
    columns.push_back(
        Column("north", P::Value, K::Integer, [](const TBatchRow& row, std::string& out) {
            if (row.point.north) out += *row.point.north ? '1' : '0';
        }));
    TBatchColumn easting = MetresColumn("gk_easting", &TBatchPoint::easting, options);
    TBatchColumn northing = MetresColumn("gk_northing", &TBatchPoint::northing, options);
    if (options.northingFirst) std::swap(easting, northing);
    columns.push_back(std::move(easting));
    columns.push_back(std::move(northing));
    for (TSheetScale scale : options.sheets)
        columns.push_back(Column("sheet_" + std::string(SheetScaleName(scale)), P::Value, K::Text,
                                 [scale](const TBatchRow& row, std::string& out) {
                                     if (row.point.skLat)
                                         out +=
                                             SheetName(*row.point.skLat, *row.point.skLon, scale);
                                 }));
    columns.push_back(
        Column("status", P::Status, K::Text, [](const TBatchRow& row, std::string& out) {
            out += row.point.Failed() ? std::string_view(row.point.status) : "ok";
        }));
    return columns;
}

std::string BatchHeader(const TBatchOptions& options) {
    const std::string_view creator = "sk42batch " SK42_VERSION;
    switch (options.format) {
        case TBatchFormat::Gpx:
            return GpxHeader(creator, ShiftWord(options.shift));
        case TBatchFormat::Kml:
            return KmlHeader(creator, ShiftWord(options.shift), KmlFields(BatchColumns(options)));
        case TBatchFormat::GeoJson:
            return GeoJsonHeader(creator, ShiftWord(options.shift));
        case TBatchFormat::Csv:
            break;
    }
    return CsvHeader(BatchColumns(options), options.delimiter);
}

std::string BatchFooter(const TBatchOptions& options) {
    switch (options.format) {
        case TBatchFormat::Gpx:
            return std::string(kGpxFooter);
        case TBatchFormat::Kml:
            return std::string(kKmlFooter);
        case TBatchFormat::GeoJson:
            return std::string(kGeoJsonFooter);
        case TBatchFormat::Csv:
            break;
    }
    return {};
}

std::string_view BatchRecordSeparator(const TBatchOptions& options) {
    return options.format == TBatchFormat::GeoJson ? kGeoJsonSeparator : std::string_view();
}

TBatchRowWriter::TBatchRowWriter(const TBatchOptions& options)
    : options_(options), columns_(BatchColumns(options)), cells_(columns_.size()) {
    for (std::size_t i = 0; i < options.keptNames.size(); ++i)
        if (SameIgnoringCase(options.keptNames[i], "name") && !keptName_) keptName_ = i;
    if (options.format == TBatchFormat::Kml)
        kml_ = std::make_unique<TKmlPlacemarkWriter>(KmlFields(columns_));
    if (options.format != TBatchFormat::GeoJson) return;
    std::vector<std::string> names;
    for (const TBatchColumn& column : columns_) names.push_back(column.name);
    geoJson_ = std::make_unique<TGeoJsonFeatureWriter>(names);
}

void TBatchRowWriter::Append(const TBatchRow& row, std::string& out) {
    switch (options_.format) {
        case TBatchFormat::Csv:
            AppendCsvRow(columns_, row, options_.delimiter, cell_, out);
            return;
        case TBatchFormat::GeoJson:
            WriteCells(row);
            geoJson_->Append(out, row.point.wgsLat, row.point.wgsLon, values_);
            return;
        case TBatchFormat::Kml:
            if (row.point.Failed()) return;
            WriteCells(row);
            kml_->Append(out, *row.point.wgsLat, *row.point.wgsLon, PointName(row), values_);
            return;
        case TBatchFormat::Gpx:
            // The routes and tracks around a point stay, even when it failed.
            if (row.gpxPoint) out += row.gpxPoint->lead;
            if (!row.point.Failed()) AppendGpxPoint(row, out);
            return;
    }
}

// Each column's text, and the values that name them.
void TBatchRowWriter::WriteCells(const TBatchRow& row) {
    values_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cells_[i].clear();
        columns_[i].write(row, cells_[i]);
        values_.push_back({columns_[i].name, columns_[i].kind, cells_[i]});
    }
}

// A point's own name, from its GPX file or a kept "name" field, else its place.
std::string TBatchRowWriter::PointName(const TBatchRow& row) const {
    if (!row.place.name.empty()) return std::string(row.place.name);
    if (keptName_ && *keptName_ < row.kept.size() && !row.kept[*keptName_].empty())
        return row.kept[*keptName_];
    return (options_.fileColumn ? std::string(row.place.fileName) + ':' : std::string()) +
           std::to_string(row.place.number);
}

// A converted point as a waypoint, or as the point of its GPX input, its value columns in
// the description as "column=value" pairs and as typed elements of its extensions. Only
// a waypoint is given a name where it has none.
void TBatchRowWriter::AppendGpxPoint(const TBatchRow& row, std::string& out) {
    WriteCells(row);
    description_.clear();
    pointValues_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].part != TColumnPart::Value) continue;
        if (!description_.empty()) description_ += "; ";
        description_.append(values_[i].name).append(1, '=').append(values_[i].text);
        pointValues_.push_back(values_[i]);
    }
    const bool waypoint = !row.gpxPoint || row.gpxPoint->kind == TGpxItemKind::Waypoint;
    const std::string name = waypoint ? PointName(row) : std::string();
    ::AppendGpxPoint(out, row.gpxPoint, *row.point.wgsLat, *row.point.wgsLon,
                     {name, description_}, pointValues_);
}
