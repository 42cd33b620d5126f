/*
 * Builds the output's column table from the options and writes each converted point with it.
 * BatchColumns lists the columns in output order. Each column has a name, a kind, the part of the
 * record it belongs to, and a lambda that appends the row's value. The CSV header and rows, the
 * KML field list, the GeoJSON property names and the GPX descriptions all come from that one list,
 * so names and order agree across formats. TBatchRowWriter builds the list once. For each row it
 * either streams the cells straight into CSV, or first renders every cell into its own scratch
 * string and hands views of them to the GeoJSON, KML or GPX writer.
 */
#include "BatchWriters.h"

#include "DmsFormat.h"
#include "FloatFormat.h"
#include "GeoJsonFile.h"
#include "GpxFile.h"
#include "KmlFile.h"

namespace {

// Where a column finds its value in a point.
using TValue = std::function<const std::optional<double>&(const TBatchPoint&)>;

// The accessor returns a reference into the row's point, so an absent value stays an empty
// optional and the column writes an empty cell rather than a default number.
TValue Member(std::optional<double> TBatchPoint::*member) {
    return [member](const TBatchPoint& point) -> const std::optional<double>& {
        return point.*member;
    };
}

// index must be below the size of the point's systems array; AppendTargetColumns passes each
// position of options.to, which is also the position of that system in systems.
TValue OfSystem(std::size_t index, std::optional<double> TSystemPoint::*member) {
    return [index, member](const TBatchPoint& point) -> const std::optional<double>& {
        return point.systems[index].*member;
    };
}

TBatchColumn Column(std::string name, TColumnPart part, TColumnKind kind,
                    std::function<void(const TBatchRow&, std::string&)> write) {
    TBatchColumn column;
    column.name = std::move(name);
    column.kind = kind;
    column.write = std::move(write);
    column.part = part;
    return column;
}

// With dms the cell is degrees-minutes-seconds text, so the column is typed Text; otherwise it is
// a Real written with eight decimals. dms and separator are copied into the lambda, so the column
// does not depend on the options object staying alive.
TBatchColumn AngleColumn(std::string name, TColumnPart part, TValue value, bool isLatitude,
                         const TBatchOptions& options) {
    const bool dms = options.dms;
    const char separator = options.NumberSeparator();
    const TColumnKind kind = dms ? TColumnKind::Text : TColumnKind::Real;
    return Column(std::move(name), part, kind, [=](const TBatchRow& row, std::string& out) {
        const std::optional<double>& angle = value(row.point);
        // A point whose conversion stopped before this value was set gets an empty cell.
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
                      if (const std::optional<double>& metres = value(row.point))
                          AppendFixed8(out, *metres, separator);
                  });
}

// KML declares each column's name and kind in column order; the header and the placemark writer
// both build this list from the same columns, so their fields line up.
std::vector<TKmlField> KmlFields(const std::vector<TBatchColumn>& columns) {
    std::vector<TKmlField> fields;
    for (const TBatchColumn& column : columns) fields.push_back({column.name, column.kind});
    return fields;
}

TBatchColumn ZoneColumn(std::string name, std::function<std::optional<int32_t>(const TBatchPoint&)> zone) {
    return Column(std::move(name), TColumnPart::Value, TColumnKind::Integer,
                  [zone](const TBatchRow& row, std::string& out) {
                      if (const std::optional<int32_t> value = zone(row.point))
                          out += std::to_string(*value);
                  });
}

// The hemisphere is written as 1 for north and 0 for south, typed Integer so the typed formats get
// a number.
TBatchColumn NorthColumn(std::string name, std::function<std::optional<bool>(const TBatchPoint&)> north) {
    return Column(std::move(name), TColumnPart::Value, TColumnKind::Integer,
                  [north](const TBatchRow& row, std::string& out) {
                      if (const std::optional<bool> value = north(row.point))
                          out += *value ? '1' : '0';
                  });
}

// Easting and northing, in the order the options write them.
void AppendPlaneColumns(std::vector<TBatchColumn>& columns, TBatchColumn easting,
                        TBatchColumn northing, const TBatchOptions& options) {
    // With northingFirst the two are swapped before being pushed, e.g. gk_northing then gk_easting
    // instead of gk_easting then gk_northing.
    if (options.northingFirst) std::swap(easting, northing);
    columns.push_back(std::move(easting));
    columns.push_back(std::move(northing));
}

// The window's columns: SK-42 and its plane.
void AppendSk42Columns(std::vector<TBatchColumn>& columns, const TBatchOptions& options) {
    columns.push_back(AngleColumn("sk42_lat", TColumnPart::Value, Member(&TBatchPoint::skLat),
                                  true, options));
    columns.push_back(AngleColumn("sk42_lon", TColumnPart::Value, Member(&TBatchPoint::skLon),
                                  false, options));
    // In the window's columns the zone and hemisphere names carry no system prefix, unlike a plane
    // target's.
    columns.push_back(ZoneColumn("zone", [](const TBatchPoint& point) { return point.zone; }));
    columns.push_back(NorthColumn("north", [](const TBatchPoint& point) { return point.north; }));
    AppendPlaneColumns(columns, MetresColumn("gk_easting", Member(&TBatchPoint::easting), options),
                       MetresColumn("gk_northing", Member(&TBatchPoint::northing), options),
                       options);
}

// The columns of each system of --to: "<system>_lat" and "<system>_lon", or for a plane
// "<system>_zone", "_north", "_easting" and "_northing" (SK-42's plane is "sk42-gk").
void AppendTargetColumns(std::vector<TBatchColumn>& columns, const TBatchOptions& options) {
    for (std::size_t i = 0; i < options.to.size(); ++i) {
        const TBatchSystem& target = options.to[i];
        // A geodetic target gets only its lat and lon columns. A plane gets zone, hemisphere and
        // the two metres columns, but not its lat and lon, which only the sheet columns read.
        if (!target.plane) {
            columns.push_back(AngleColumn(target.word + "_lat", TColumnPart::Value,
                                          OfSystem(i, &TSystemPoint::lat), true, options));
            columns.push_back(AngleColumn(target.word + "_lon", TColumnPart::Value,
                                          OfSystem(i, &TSystemPoint::lon), false, options));
            continue;
        }
        const std::string prefix = (target.word == "gk" ? "sk42-gk" : target.word) + "_";
        // The lambdas capture i by value, so each reads the systems slot at the same position as
        // its target in options.to.
        columns.push_back(
            ZoneColumn(prefix + "zone", [i](const TBatchPoint& point) { return point.systems[i].zone; }));
        columns.push_back(NorthColumn(prefix + "north", [i](const TBatchPoint& point) {
            return point.systems[i].north;
        }));
        AppendPlaneColumns(
            columns, MetresColumn(prefix + "easting", OfSystem(i, &TSystemPoint::easting), options),
            MetresColumn(prefix + "northing", OfSystem(i, &TSystemPoint::northing), options),
            options);
    }
}

}  // namespace

// The order is line, file, kept fields, GPX name, WGS84 pair, the window or target columns, sheets
// and status. The part of each column decides what GPX does with it: only Value columns go into
// its description.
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
    // Kept column i reads the row's i-th kept value; a row with fewer kept values than kept names
    // gets an empty cell instead of an out-of-range read.
    for (std::size_t i = 0; i < options.keptNames.size(); ++i)
        columns.push_back(Column(options.keptNames[i], P::Kept, K::Text,
                                 [i](const TBatchRow& row, std::string& out) {
                                     if (i < row.kept.size()) out += row.kept[i];
                                 }));
    // Only a GPX input gives points their own names, so the name column exists only then.
    if (options.from == TBatchSource::Gpx)
        columns.push_back(
            Column("name", P::Place, K::Text,
                   [](const TBatchRow& row, std::string& out) { out += row.place.name; }));
    columns.push_back(
        AngleColumn("wgs84_lat", P::Wgs84, Member(&TBatchPoint::wgsLat), true, options));
    columns.push_back(
        AngleColumn("wgs84_lon", P::Wgs84, Member(&TBatchPoint::wgsLon), false, options));
    if (options.to.empty())
        AppendSk42Columns(columns, options);
    else
        AppendTargetColumns(columns, options);
    // The sheets of the first system's point, SK-42's when the rows are the window's.
    const bool sk42 = options.to.empty();
    // Whether the sheets come from SK-42 is fixed when the columns are built. Without --to they
    // use skLat/skLon, otherwise systems[0]; a row missing either coordinate gets an empty cell.
    for (TSheetScale scale : options.sheets)
        columns.push_back(Column(
            "sheet_" + std::string(SheetScaleName(scale)), P::Value, K::Text,
            [scale, sk42](const TBatchRow& row, std::string& out) {
                const std::optional<double>& lat = sk42 ? row.point.skLat : row.point.systems[0].lat;
                const std::optional<double>& lon = sk42 ? row.point.skLon : row.point.systems[0].lon;
                if (lat && lon) out += SheetName(*lat, *lon, scale);
            }));
    columns.push_back(
        Column("status", P::Status, K::Text, [](const TBatchRow& row, std::string& out) {
            // Both branches become string_view, so the ternary has one type; a failed point shows
            // its status text instead of ok.
            out += row.point.Failed() ? std::string_view(row.point.status) : "ok";
        }));
    return columns;
}

// Only the KML header needs the column list, since it declares every field before the first
// placemark. The GPX and GeoJSON headers take only the creator and the shift word. CSV leaves the
// switch and gets the line of column names.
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

// cells_ is sized once to the column count and never resized, so the string_views that WriteCells
// stores in values_ keep pointing at live strings while a format writer reads them.
TBatchRowWriter::TBatchRowWriter(const TBatchOptions& options)
    : options_(options), columns_(BatchColumns(options)), cells_(columns_.size()) {
    // keptName_ is set only once, so the first kept name equal to "name" in any case wins; e.g.
    // kept names Name and NAME give index 0.
    for (std::size_t i = 0; i < options.keptNames.size(); ++i)
        if (SameIgnoringCase(options.keptNames[i], "name") && !keptName_) keptName_ = i;
    if (options.format == TBatchFormat::Kml)
        kml_ = std::make_unique<TKmlPlacemarkWriter>(KmlFields(columns_));
    // At most one of kml_ and geoJson_ is created, and Append dereferences only the one that
    // matches options_.format; CSV and GPX use neither.
    if (options.format != TBatchFormat::GeoJson) return;
    std::vector<std::string> names;
    for (const TBatchColumn& column : columns_) names.push_back(column.name);
    geoJson_ = std::make_unique<TGeoJsonFeatureWriter>(names);
}

void TBatchRowWriter::Append(const TBatchRow& row, std::string& out) {
    switch (options_.format) {
        case TBatchFormat::Csv:
            // CSV writes the cells directly into out, with cell_ as the only scratch, so it skips
            // the per-column strings the other formats need.
            AppendCsvRow(columns_, row, options_.delimiter, cell_, out);
            return;
        case TBatchFormat::GeoJson:
            WriteCells(row);
            // GeoJSON writes a feature for every point, failed ones included; the WGS84 pair is
            // passed as optionals, and the status column carries the reason.
            geoJson_->Append(out, row.point.wgsLat, row.point.wgsLon, values_);
            return;
        case TBatchFormat::Kml:
            // Failed points are skipped before the WGS84 pair is dereferenced, so the pair is
            // expected to be present on every point that did not fail.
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
    // values_ is rebuilt for each row with one entry per column, in column order, so values_[i]
    // belongs to columns_[i]; its text views point into cells_.
    values_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cells_[i].clear();
        columns_[i].write(row, cells_[i]);
        values_.push_back({columns_[i].name, columns_[i].kind, cells_[i]});
    }
}

// A point's own name, from its GPX file or a kept "name" field, else its place.
std::string TBatchRowWriter::PointName(const TBatchRow& row) const {
    // The GPX name comes first, then the first kept name field when the row has it and it is not
    // empty. Last comes the line number, prefixed by the file name and a colon when the file
    // column is on, e.g. points.csv:17.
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
    // Only Value columns enter the description and pointValues_, joined with "; " after the first,
    // e.g. "zone=7; north=1"; values_[i] can be used because it matches columns_[i].
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].part != TColumnPart::Value) continue;
        if (!description_.empty()) description_ += "; ";
        description_.append(values_[i].name).append(1, '=').append(values_[i].text);
        pointValues_.push_back(values_[i]);
    }
    // A row without a GPX source point, as from a CSV input, is written as a new waypoint.
    const bool waypoint = !row.gpxPoint || row.gpxPoint->kind == TGpxItemKind::Waypoint;
    const std::string name = waypoint ? PointName(row) : std::string();
    ::AppendGpxPoint(out, row.gpxPoint, *row.point.wgsLat, *row.point.wgsLon,
                     {name, description_}, pointValues_);
}
