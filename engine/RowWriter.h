// A job's output: the columns of a converted point and the formats that write them (CSV
// rows, GPX waypoints, KML placemarks, GeoJSON features), all reading one table of
// columns.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Columns.h"
#include "GeoJsonFile.h"
#include "GpxFile.h"
#include "Job.h"
#include "KmlFile.h"
#include "PointRecord.h"

// Which part of a point's record a column holds: GPX writes the place as the name, the
// WGS84 pair as the position and the values into the description; Kept: a field of the
// input row.
enum class TColumnPart { Place, Kept, Wgs84, Value, Status };

// The column of the points' approximate normal heights, with --heights egm96.
inline constexpr std::string_view kNormalHeightColumn = "normal_height_egm96";

// Which coordinate of its output a Value column holds, as layers take their points.
enum class TCoordinate { None, Lat, Lon, Zone, North, Easting, Northing };

struct TRowColumn : TColumn<TPointRecord> {
    TColumnPart part;
    TCoordinate coordinate = TCoordinate::None;
    std::size_t output = 0;  // of the job's point conversion, for a coordinate
};

// The columns of the job's rows, in their order.
std::vector<TRowColumn> RowColumns(const TJob& job);

// What the output's metadata says of the job's run.
TOutputAbout OutputAbout(const TJob& job);

// The start of the output up to its first row, and its end.
std::string OutputHeader(const TJob& job);
std::string OutputFooter(const TJob& job);
// What the rows write before each record, which the first record of the output must not
// have (the comma between GeoJSON features); empty for the other formats.
std::string_view RecordSeparator(const TJob& job);

// Appends each point's record in the job's format: a CSV row or a GeoJSON feature for
// every point, a GPX waypoint or a KML placemark for each converted one.
class TRowWriter {
  public:
    explicit TRowWriter(const TJob& job);
    void Append(const TPointRecord& record, std::string& out);
    // A line that holds no point, copied through as UTF-8 (CSV only).
    void CopyThrough(std::string_view line, std::string& out) const;
    // The end of a GPX input, which closes its routes and tracks (GPX only).
    void EndGpxInput(const TGpxPoint& end, std::string& out) const;

  private:
    void WriteCells(const TPointRecord& record);
    std::string PointName(const TPointRecord& record) const;
    void AppendGpxPoint(const TPointRecord& record, std::string& out);
    const TGpxPoint* Waypoint(const TPointRecord& record);

    TJob job_;
    std::vector<TRowColumn> columns_;
    std::unique_ptr<TGeoJsonFeatureWriter> geoJson_;  // with --format geojson
    std::unique_ptr<TKmlPlacemarkWriter> kml_;        // with --format kml
    // Kept from row to row, so that writing allocates little.
    std::string cell_, description_;
    std::vector<std::string> cells_;
    std::vector<TNamedValue> values_, pointValues_;  // every column's; the Value columns'
    std::optional<std::size_t> keptName_;            // the kept "name" field, the points' own name
    TGpxPoint waypoint_;                             // a row's waypoint with its ele
};
