#include "BatchWriters.h"

#include "DmsFormat.h"
#include "FloatFormat.h"
#include "GpxFile.h"

namespace {

using TValue = std::optional<double> TBatchPoint::*;

TBatchColumn Column(std::string name, TColumnPart part,
                    std::function<void(const TBatchRow&, std::string&)> write) {
    TBatchColumn column;
    column.name = std::move(name);
    column.write = std::move(write);
    column.part = part;
    return column;
}

TBatchColumn AngleColumn(std::string name, TColumnPart part, TValue value, bool isLatitude,
                         const TBatchOptions& options) {
    const bool dms = options.dms;
    const char separator = options.NumberSeparator();
    return Column(std::move(name), part, [=](const TBatchRow& row, std::string& out) {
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
    return Column(std::move(name), TColumnPart::Value, [=](const TBatchRow& row, std::string& out) {
        if (const std::optional<double>& metres = row.point.*value)
            AppendFixed8(out, *metres, separator);
    });
}

}  // namespace

std::vector<TBatchColumn> BatchColumns(const TBatchOptions& options) {
    using P = TColumnPart;
    std::vector<TBatchColumn> columns;
    columns.push_back(Column("line", P::Place, [](const TBatchRow& row, std::string& out) {
        out += std::to_string(row.place.number);
    }));
    if (options.fileColumn)
        columns.push_back(Column("file", P::Place, [](const TBatchRow& row, std::string& out) {
            out += row.place.fileName;
        }));
    if (options.from == TBatchSource::Gpx)
        columns.push_back(Column("name", P::Place, [](const TBatchRow& row, std::string& out) {
            out += row.place.name;
        }));
    columns.push_back(AngleColumn("wgs84_lat", P::Wgs84, &TBatchPoint::wgsLat, true, options));
    columns.push_back(AngleColumn("wgs84_lon", P::Wgs84, &TBatchPoint::wgsLon, false, options));
    columns.push_back(AngleColumn("sk42_lat", P::Value, &TBatchPoint::skLat, true, options));
    columns.push_back(AngleColumn("sk42_lon", P::Value, &TBatchPoint::skLon, false, options));
    columns.push_back(Column("zone", P::Value, [](const TBatchRow& row, std::string& out) {
        if (row.point.zone) out += std::to_string(*row.point.zone);
    }));
    columns.push_back(Column("north", P::Value, [](const TBatchRow& row, std::string& out) {
        if (row.point.north) out += *row.point.north ? '1' : '0';
    }));
    TBatchColumn easting = MetresColumn("gk_easting", &TBatchPoint::easting, options);
    TBatchColumn northing = MetresColumn("gk_northing", &TBatchPoint::northing, options);
    if (options.northingFirst) std::swap(easting, northing);
    columns.push_back(std::move(easting));
    columns.push_back(std::move(northing));
    for (TSheetScale scale : options.sheets)
        columns.push_back(Column("sheet_" + std::string(SheetScaleName(scale)), P::Value,
                                 [scale](const TBatchRow& row, std::string& out) {
                                     if (row.point.skLat)
                                         out +=
                                             SheetName(*row.point.skLat, *row.point.skLon, scale);
                                 }));
    columns.push_back(Column("status", P::Status, [](const TBatchRow& row, std::string& out) {
        out += row.point.Failed() ? std::string_view(row.point.status) : "ok";
    }));
    return columns;
}

std::string BatchHeader(const TBatchOptions& options) {
    if (options.format == TBatchFormat::Gpx) return GpxHeader("sk42batch " SK42_VERSION);
    return CsvHeader(BatchColumns(options), options.delimiter);
}

std::string BatchFooter(const TBatchOptions& options) {
    return options.format == TBatchFormat::Gpx ? std::string(kGpxFooter) : std::string();
}

TBatchRowWriter::TBatchRowWriter(const TBatchOptions& options)
    : options_(options), columns_(BatchColumns(options)) {}

void TBatchRowWriter::Append(const TBatchRow& row, std::string& out) {
    if (options_.format == TBatchFormat::Csv)
        AppendCsvRow(columns_, row, options_.delimiter, cell_, out);
    else if (!row.point.Failed())
        AppendWaypoint(row, out);
}

// A converted point as a waypoint: named by its own name, else by its place; described
// by its value columns as "column=value" pairs.
void TBatchRowWriter::AppendWaypoint(const TBatchRow& row, std::string& out) {
    std::string name(row.place.name);
    if (name.empty())
        name = (options_.fileColumn ? std::string(row.place.fileName) + ':' : std::string()) +
               std::to_string(row.place.number);
    description_.clear();
    for (const TBatchColumn& column : columns_) {
        if (column.part != TColumnPart::Value) continue;
        if (!description_.empty()) description_ += "; ";
        description_.append(column.name).append(1, '=');
        column.write(row, description_);
    }
    AppendGpxWaypoint(out, *row.point.wgsLat, *row.point.wgsLon, name, description_);
}
