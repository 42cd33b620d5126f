#include "RowWriter.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>

#include "Cp1251.h"
#include "DmsFormat.h"
#include "FloatFormat.h"
#include "GeoJsonFile.h"
#include "GeoidGrid.h"
#include "GpxFile.h"
#include "KmlFile.h"
#include "MeridianConvergence.h"
#include "SystemFiles.h"

namespace {

// Where a column finds its value in a record: a member of one output's point.
struct TValue {
    std::size_t output;
    std::optional<double> TSystemPoint::*member;
    const std::optional<double>& operator()(const TPointRecord& record) const {
        return record.values.outputs[output].*member;
    }
};

// An integer's digits appended, without a string of its own: the line number and the
// zone of every row.
void AppendInteger(std::string& out, long long value) {
    char digits[24];
    // A start and a length, not a range: see AppendFixed8.
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

TRowColumn Column(std::string name, TColumnPart part, TColumnKind kind,
                  std::function<void(const TPointRecord&, std::string&)> write) {
    TRowColumn column;
    column.name = std::move(name);
    column.kind = kind;
    column.write = std::move(write);
    column.part = part;
    return column;
}

// A column of one coordinate of an output.
TRowColumn Placed(TRowColumn column, TCoordinate coordinate, std::size_t output) {
    column.coordinate = coordinate;
    column.output = output;
    return column;
}

TRowColumn AngleColumn(std::string name, TColumnPart part, TValue value, bool isLatitude,
                       const TJob& job) {
    const bool dms = job.output.dms;
    const char separator = job.NumberSeparator();
    const TColumnKind kind = dms ? TColumnKind::Text : TColumnKind::Real;
    TRowColumn column =
        Column(std::move(name), part, kind, [=](const TPointRecord& record, std::string& out) {
            const std::optional<double>& angle = value(record);
            if (!angle) return;
            if (dms)
                out += FormatDms(*angle, isLatitude, separator);
            else
                AppendFixed8(out, *angle, separator);
        });
    return Placed(std::move(column), isLatitude ? TCoordinate::Lat : TCoordinate::Lon,
                  value.output);
}

TRowColumn MetresColumn(std::string name, TValue value, TCoordinate coordinate, const TJob& job,
                        TColumnPart part = TColumnPart::Value) {
    const char separator = job.NumberSeparator();
    return Placed(Column(std::move(name), part, TColumnKind::Real,
                         [=](const TPointRecord& record, std::string& out) {
                             if (const std::optional<double>& metres = value(record))
                                 AppendFixed8(out, *metres, separator);
                         }),
                  coordinate, value.output);
}

std::vector<TKmlField> KmlFields(const std::vector<TRowColumn>& columns) {
    std::vector<TKmlField> fields;
    for (const TRowColumn& column : columns) fields.push_back({column.name, column.kind});
    return fields;
}

TRowColumn ZoneColumn(std::string name, std::size_t output) {
    return Placed(
        Column(std::move(name), TColumnPart::Value, TColumnKind::Integer,
               [output](const TPointRecord& record, std::string& out) {
                   if (const std::optional<int32_t> zone = record.values.outputs[output].zone)
                       AppendInteger(out, *zone);
               }),
        TCoordinate::Zone, output);
}

TRowColumn NorthColumn(std::string name, std::size_t output) {
    return Placed(
        Column(std::move(name), TColumnPart::Value, TColumnKind::Integer,
               [output](const TPointRecord& record, std::string& out) {
                   if (const std::optional<bool> north = record.values.outputs[output].north)
                       out += *north ? '1' : '0';
               }),
        TCoordinate::North, output);
}

void AppendGeodeticColumns(std::vector<TRowColumn>& columns, const std::string& prefix,
                           TColumnPart part, std::size_t output, const TJob& job) {
    columns.push_back(AngleColumn(prefix + "_lat", part, {output, &TSystemPoint::lat}, true, job));
    columns.push_back(AngleColumn(prefix + "_lon", part, {output, &TSystemPoint::lon}, false, job));
}

// "<metres>easting" and "<metres>northing", in the order the job writes them.
void AppendMetresColumns(std::vector<TRowColumn>& columns, const std::string& metres,
                         std::size_t output, const TJob& job) {
    TRowColumn easting = MetresColumn(metres + "easting", {output, &TSystemPoint::easting},
                                      TCoordinate::Easting, job);
    TRowColumn northing = MetresColumn(metres + "northing", {output, &TSystemPoint::northing},
                                       TCoordinate::Northing, job);
    if (job.input.northingFirst) std::swap(easting, northing);
    columns.push_back(std::move(easting));
    columns.push_back(std::move(northing));
}

// Zone, hemisphere, easting and northing, the last two in the order the job writes them.
void AppendPlaneColumns(std::vector<TRowColumn>& columns, const std::string& zone,
                        const std::string& north, const std::string& metres, std::size_t output,
                        const TJob& job) {
    columns.push_back(ZoneColumn(zone, output));
    columns.push_back(NorthColumn(north, output));
    AppendMetresColumns(columns, metres, output, job);
}

// "<system>_height": the height above the system's ellipsoid, in metres.
TRowColumn HeightColumn(const TSystem& system, TColumnPart part, std::size_t output,
                        const TJob& job) {
    return MetresColumn(system.columnWord + "_height", {output, &TSystemPoint::height},
                        TCoordinate::None, job, part);
}

// The columns of each output after WGS 84's: "<system>_lat" and "<system>_lon", or for a
// plane "<system>_gk<width>_zone", "_north", "_easting" and "_northing" (see
// PlaneColumnPrefix). The SK-42 columns of old keep their names in 6-degree zones, which
// are all they ever meant: "sk42_lat", "sk42_lon", "zone", "north", "gk_easting" and
// "gk_northing". Where the points have heights, each system's "<system>_height" follows
// its first output's columns, geodetic or plane: a plane point's height is its system's.
void AppendOutputColumns(std::vector<TRowColumn>& columns, const TJob& job) {
    const TConversion conversion = job.PointConversion();
    std::vector<const TSystem*> withHeight = {conversion.to[job.Wgs84Output()].system.get()};
    for (std::size_t i = 0; i < conversion.to.size(); ++i) {
        if (i == job.Wgs84Output()) continue;
        const TEndpoint& output = conversion.to[i];
        if (!output.plane) {
            AppendGeodeticColumns(columns, output.system->columnWord, TColumnPart::Value, i, job);
        } else if (output.system->local) {
            // A user's plane has no zones: "<file's word>_easting", "_northing".
            AppendMetresColumns(columns, output.system->columnWord + "_", i, job);
        } else if (job.OldColumns() && conversion.width == TZoneWidth::Six) {
            AppendPlaneColumns(columns, "zone", "north", "gk_", i, job);
        } else {
            const std::string prefix = PlaneColumnPrefix(*output.system, conversion.width) + "_";
            AppendPlaneColumns(columns, prefix + "zone", prefix + "north", prefix, i, job);
        }
        if (!job.Heights() || std::count(withHeight.begin(), withHeight.end(), output.system.get()))
            continue;
        withHeight.push_back(output.system.get());
        columns.push_back(HeightColumn(*output.system, TColumnPart::Value, i, job));
    }
}

// "normal_height_egm96": the height above the EGM96 geoid, which approximates the Baltic
// 1977 normal height ("EGM96, not the state quasigeoid").
TRowColumn NormalHeightColumn(const TJob& job) {
    const char separator = job.NumberSeparator();
    return Column(std::string(kNormalHeightColumn), TColumnPart::Value, TColumnKind::Real,
                  [=](const TPointRecord& record, std::string& out) {
                      if (const std::optional<double>& height = record.values.normalHeight)
                          AppendFixed8(out, *height, separator);
                  });
}

// The sheets' columns: "<system>_sheet_<scale>" of the first system after WGS 84's, or the
// SK-42 columns' "sheet_<scale>" of old.
std::string SheetColumnName(const TJob& job, TSheetScale scale) {
    const std::string name = "sheet_" + std::string(SheetScaleName(scale));
    if (job.OldColumns()) return name;
    return job.conversion.to.front().system->columnWord + "_" + name;
}

// The compass of a row's point, worked out once for its three columns; the planes'
// projections are kept for the rows to come. Each writer, and so each worker thread, has
// its own. The declination is that of the row's WGS 84 point, the model's own frame, so
// that it is the same whichever system's sheets the row has; the convergence is that of
// the sheets' system's plane at that system's point.
class TRowCompass {
  public:
    TRowCompass(const TJob& job, std::size_t output)
        : system_(job.PointConversion().to[output].system),
          width_(job.conversion.zoneWidth),
          zone_(job.conversion.zone),
          date_(*job.output.declination),
          output_(output),
          wgs84_(job.Wgs84Output()) {}

    // Declination, convergence and direction correction; false where the row has none.
    bool Of(const TPointRecord& record, double (&values)[3]) {
        const TSystemPoint& point = record.values.outputs[output_];
        const TSystemPoint& wgs84 = record.values.outputs[wgs84_];
        if (!point.lat || !point.lon || !wgs84.lat || !wgs84.lon) return false;
        if (!last_ || last_->lat != *point.lat || last_->lon != *point.lon) {
            last_ = TLast{*point.lat, *point.lon, false, {}};
            const TDeclinationResult magnetic = MagneticDeclination(*wgs84.lat, *wgs84.lon, date_);
            double convergence = 0;
            const int32_t zone =
                point.zone.value_or(zone_.value_or(ZoneFromLon(*point.lon, width_)));
            last_->known =
                magnetic.refusal == TDeclinationRefusal::None &&
                meter_.Convergence(*system_, width_, zone, point.north.value_or(*point.lat >= 0),
                                   *point.lon, *point.lat, convergence);
            last_->values[0] = magnetic.value.declination;
            last_->values[1] = convergence;
            last_->values[2] = DirectionCorrection(magnetic.value.declination, convergence);
        }
        std::copy(std::begin(last_->values), std::end(last_->values), values);
        return last_->known;
    }

  private:
    struct TLast {
        double lat, lon;
        bool known;
        double values[3];
    };
    TSystemPtr system_;
    TZoneWidth width_;
    std::optional<int32_t> zone_;
    TCalendarDate date_;
    std::size_t output_, wgs84_;
    TConvergenceMeter meter_;
    std::optional<TLast> last_;
};

// The compass of the sheets' point on a day: "declination", and the convergence and the
// direction correction (the declination less the convergence) of its plane's grid, named
// as its plane columns are: in the output's zone, else the job's or the point's own.
void AppendCompassColumns(std::vector<TRowColumn>& columns, const TJob& job) {
    const auto compass = std::make_shared<TRowCompass>(job, job.SheetsOutput());
    const char separator = job.NumberSeparator();
    const TZoneWidth width = job.conversion.zoneWidth;
    const std::string prefix =
        job.OldColumns() && width == TZoneWidth::Six
            ? "gk_"
            : PlaneColumnPrefix(*job.PointConversion().to[job.SheetsOutput()].system, width) + "_";
    const auto write = [=](int part) {
        return [=](const TPointRecord& record, std::string& out) {
            double values[3];
            if (compass->Of(record, values)) AppendFixed8(out, values[part], separator);
        };
    };
    columns.push_back(Column("declination", TColumnPart::Value, TColumnKind::Real, write(0)));
    columns.push_back(
        Column(prefix + "convergence", TColumnPart::Value, TColumnKind::Real, write(1)));
    columns.push_back(
        Column(prefix + "direction_correction", TColumnPart::Value, TColumnKind::Real, write(2)));
}

}  // namespace

std::vector<TRowColumn> RowColumns(const TJob& job) {
    using P = TColumnPart;
    using K = TColumnKind;
    std::vector<TRowColumn> columns;
    columns.push_back(
        Column("line", P::Place, K::Integer, [](const TPointRecord& record, std::string& out) {
            AppendInteger(out, record.place.number);
        }));
    if (job.output.fileColumn)
        columns.push_back(Column(
            "file", P::Place, K::Text,
            [](const TPointRecord& record, std::string& out) { out += record.place.fileName; }));
    for (std::size_t i = 0; i < job.output.keptNames.size(); ++i)
        columns.push_back(Column(job.output.keptNames[i], P::Kept, K::Text,
                                 [i](const TPointRecord& record, std::string& out) {
                                     if (i < record.kept.size()) out += record.kept[i];
                                 }));
    if (job.input.format == TInputFormat::Gpx)
        columns.push_back(
            Column("name", P::Place, K::Text,
                   [](const TPointRecord& record, std::string& out) { out += record.place.name; }));
    const TSystemPtr wgs84 = BuiltInSystems().At(kWgs84Id);
    AppendGeodeticColumns(columns, wgs84->columnWord, P::Wgs84, job.Wgs84Output(), job);
    if (job.Heights()) columns.push_back(HeightColumn(*wgs84, P::Wgs84, job.Wgs84Output(), job));
    AppendOutputColumns(columns, job);
    if (job.Heights() == THeightKind::Egm96) columns.push_back(NormalHeightColumn(job));
    // The sheets of the first system's point after WGS 84's.
    const std::size_t sheets = job.SheetsOutput();
    for (TSheetScale scale : job.output.sheets)
        columns.push_back(Column(SheetColumnName(job, scale), P::Value, K::Text,
                                 [scale, sheets](const TPointRecord& record, std::string& out) {
                                     const TSystemPoint& point = record.values.outputs[sheets];
                                     if (point.lat && point.lon)
                                         out += SheetName(*point.lat, *point.lon, scale);
                                 }));
    if (job.output.declination) AppendCompassColumns(columns, job);
    columns.push_back(
        Column("status", P::Status, K::Text, [](const TPointRecord& record, std::string& out) {
            if (record.Failed())
                out += EnglishText(record.values.reason);
            else
                out += "ok";
        }));
    return columns;
}
namespace {

// The file's name without its folders and its extension, as GIS programs name a layer.
std::string FileStem(const std::string& path) {
    const std::size_t start = path.find_last_of(kPathSeparators) + 1;  // npos + 1 is 0
    const std::size_t dot = path.rfind('.');
    return path.substr(start,
                       dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

TOutputAbout OutputAbout(const TJob& job) {
    TOutputAbout about;
    about.creator = job.output.creator;
    if (job.UsesShift()) about.shift = ShiftWord(job.Shift());
    if (job.HasPlane()) about.zoneWidth = WidthDegrees(job.conversion.zoneWidth);
    // A system file's name may be in the code page of an older system: it is read so.
    for (const TSystemPtr& system : job.LocalSystems())
        about.localSystems.emplace_back(Utf8WithCp1251Bytes(UserFileOf(*system)->file),
                                        Utf8WithCp1251Bytes(UserFileOf(*system)->definition));
    if (const std::string stem = FileStem(job.output.path); !stem.empty()) about.layer = stem;
    if (const std::optional<THeightKind> heights = job.Heights())
        about.heights = *heights == THeightKind::Egm96 ? "egm96" : "ellipsoidal";
    if (about.heights == "egm96") about.geoidGrid = FindEgm96Grid().path;
    return about;
}

std::string OutputHeader(const TJob& job) {
    switch (job.output.format) {
        case TOutputFormat::Gpx:
            return GpxHeader(OutputAbout(job));
        case TOutputFormat::Kml:
            return KmlHeader(OutputAbout(job), KmlFields(RowColumns(job)));
        case TOutputFormat::GeoJson:
            return GeoJsonHeader(OutputAbout(job));
        default:
            break;
    }
    // A CSV file's header, or the names of a table's columns.
    return CsvHeader(RowColumns(job), job.input.delimiter);
}

std::string OutputFooter(const TJob& job) {
    switch (job.output.format) {
        case TOutputFormat::Gpx:
            return std::string(kGpxFooter);
        case TOutputFormat::Kml:
            return std::string(kKmlFooter);
        case TOutputFormat::GeoJson:
            return std::string(kGeoJsonFooter);
        default:
            break;
    }
    return {};
}

std::string_view RecordSeparator(const TJob& job) {
    return job.output.format == TOutputFormat::GeoJson ? kGeoJsonSeparator : std::string_view();
}

TRowWriter::TRowWriter(const TJob& job)
    : job_(job), columns_(RowColumns(job)), cells_(columns_.size()) {
    const std::vector<std::string>& kept = job.output.keptNames;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (SameIgnoringCase(kept[i], job_.input.nameColumn) && !keptName_) keptName_ = i;
    if (job.output.format == TOutputFormat::Kml)
        kml_ = std::make_unique<TKmlPlacemarkWriter>(KmlFields(columns_));
    if (job.output.format != TOutputFormat::GeoJson) return;
    std::vector<std::string> names;
    for (const TRowColumn& column : columns_) names.push_back(column.name);
    geoJson_ = std::make_unique<TGeoJsonFeatureWriter>(names);
}

void TRowWriter::Append(const TPointRecord& record, std::string& out) {
    const TSystemPoint& wgs84 = record.values.outputs[job_.Wgs84Output()];
    switch (job_.output.format) {
        case TOutputFormat::Csv:
        default:  // a table's row, as CSV text for its library to take
            AppendCsvRow(columns_, record, job_.input.delimiter, cell_, out);
            return;
        case TOutputFormat::GeoJson:
            WriteCells(record);
            geoJson_->Append(out, wgs84.lat, wgs84.lon, values_);
            return;
        case TOutputFormat::Kml:
            if (record.Failed()) return;
            WriteCells(record);
            kml_->Append(out, *wgs84.lat, *wgs84.lon, PointName(record), values_);
            return;
        case TOutputFormat::Gpx:
            // The routes and tracks around a point stay, even when it failed.
            if (record.gpxPoint) out += record.gpxPoint->lead;
            if (!record.Failed()) AppendGpxPoint(record, out);
            return;
    }
}

// Each column's text, and the values that name them.
void TRowWriter::WriteCells(const TPointRecord& record) {
    values_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cells_[i].clear();
        columns_[i].write(record, cells_[i]);
        values_.push_back({columns_[i].name, columns_[i].kind, cells_[i]});
    }
}

// A point's own name, from its GPX file or a kept "name" field, else its place.
std::string TRowWriter::PointName(const TPointRecord& record) const {
    if (!record.place.name.empty()) return std::string(record.place.name);
    if (keptName_ && *keptName_ < record.kept.size() && !record.kept[*keptName_].empty())
        return record.kept[*keptName_];
    return (job_.output.fileColumn ? std::string(record.place.fileName) + ':' : std::string()) +
           std::to_string(record.place.number);
}

// A converted point as a waypoint, or as the point of its GPX input, its value columns in
// the description as "column=value" pairs and as typed elements of its extensions. Only
// a waypoint is given a name where it has none.
void TRowWriter::AppendGpxPoint(const TPointRecord& record, std::string& out) {
    WriteCells(record);
    description_.clear();
    pointValues_.clear();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].part != TColumnPart::Value) continue;
        if (!description_.empty()) description_ += "; ";
        description_.append(values_[i].name).append(1, '=').append(values_[i].text);
        pointValues_.push_back(values_[i]);
    }
    const bool waypoint = !record.gpxPoint || record.gpxPoint->kind == TGpxItemKind::Waypoint;
    const std::string name = waypoint ? PointName(record) : std::string();
    const TSystemPoint& wgs84 = record.values.outputs[job_.Wgs84Output()];
    ::AppendGpxPoint(out, record.gpxPoint ? record.gpxPoint : Waypoint(record), *wgs84.lat,
                     *wgs84.lon, {name, description_}, pointValues_);
}

// A waypoint of a row: its ele, where the point has a height, of the kind the input's
// heights are (above the ellipsoid, or the EGM96 geoid); null for none. A GPX input's own
// points keep the ele they have, which the conversion to WGS84 leaves as it is.
const TGpxPoint* TRowWriter::Waypoint(const TPointRecord& record) {
    const std::optional<double>& height = job_.Heights() == THeightKind::Egm96
                                              ? record.values.normalHeight
                                              : record.values.outputs[job_.Wgs84Output()].height;
    if (!height) return nullptr;
    cell_.clear();
    AppendFixed8(cell_, *height, '.');
    waypoint_.elements.assign(1, TXmlElement{std::string(kGpx11Namespace), "ele", {}, cell_, {}});
    return &waypoint_;
}

void TRowWriter::CopyThrough(std::string_view line, std::string& out) const {
    if (job_.output.format == TOutputFormat::Csv)
        out.append(Utf8WithCp1251Bytes(line)).append(1, '\n');
}

void TRowWriter::EndGpxInput(const TGpxPoint& end, std::string& out) const {
    if (job_.output.format == TOutputFormat::Gpx) out += end.lead;
}
