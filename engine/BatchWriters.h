// sk42batch's output: the columns of a converted point and the formats that write them
// (CSV rows, GPX waypoints, KML placemarks, GeoJSON features), all reading one table of
// columns.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BatchOptions.h"
#include "Columns.h"
#include "GeoJsonFile.h"
#include "GpxFile.h"
#include "KmlFile.h"

// Where a line stands: its number, the input's name as given, and the point's own name
// (GPX).
struct TLinePlace {
    long long number;
    std::string_view fileName;
    std::string_view name = {};
};

// A point in one system: its geodetic coordinates and, for a plane, its plane point.
struct TSystemPoint {
    std::optional<double> lat, lon, easting, northing;
    std::optional<int32_t> zone;
    std::optional<bool> north;
};

// What one point gave, each value empty until a step of its conversion gave it; status
// is empty while every step succeeded. systems: in the order of the options' --to.
struct TBatchPoint {
    std::optional<double> wgsLat, wgsLon, skLat, skLon, easting, northing;
    std::optional<int32_t> zone;
    std::optional<bool> north;
    std::array<TSystemPoint, std::tuple_size_v<decltype(kTargetSystems)>> systems;
    std::string status;
    bool Failed() const { return !status.empty(); }
};

struct TBatchRow {
    const TBatchPoint& point;
    TLinePlace place;
    const std::vector<std::string>& kept;  // the input row's values of options.keptNames
    const TGpxPoint* gpxPoint = nullptr;   // the point as a GPX input has it
};

// Which part of a point's record a column holds: GPX writes the place as the name, the
// WGS84 pair as the position and the values into the description; Kept: a field of the
// input row.
enum class TColumnPart { Place, Kept, Wgs84, Value, Status };

struct TBatchColumn : TColumn<TBatchRow> {
    TColumnPart part;
};

// The columns of the options' rows, in their order.
std::vector<TBatchColumn> BatchColumns(const TBatchOptions& options);

// The start of the output up to its first row, and its end.
std::string BatchHeader(const TBatchOptions& options);
std::string BatchFooter(const TBatchOptions& options);
// What the rows write before each record, which the first record of the output must not
// have (the comma between GeoJSON features); empty for the other formats.
std::string_view BatchRecordSeparator(const TBatchOptions& options);

// Appends each point's record in the options' format: a CSV row or a GeoJSON feature for
// every point, a GPX waypoint or a KML placemark for each converted one.
class TBatchRowWriter {
  public:
    explicit TBatchRowWriter(const TBatchOptions& options);
    void Append(const TBatchRow& row, std::string& out);

  private:
    void WriteCells(const TBatchRow& row);
    std::string PointName(const TBatchRow& row) const;
    void AppendGpxPoint(const TBatchRow& row, std::string& out);

    TBatchOptions options_;
    std::vector<TBatchColumn> columns_;
    std::unique_ptr<TGeoJsonFeatureWriter> geoJson_;  // with --format geojson
    std::unique_ptr<TKmlPlacemarkWriter> kml_;        // with --format kml
    // Kept from row to row, so that writing allocates little.
    std::string cell_, description_;
    std::vector<std::string> cells_;
    std::vector<TNamedValue> values_, pointValues_;  // every column's; the Value columns'
    std::optional<std::size_t> keptName_;  // the kept "name" field, the points' own name
};
