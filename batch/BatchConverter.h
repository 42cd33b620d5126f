// The batch converter's work on one input line: reading its two fields exactly as the
// window reads them, converting the point to all three systems and writing the result
// row. One converter per thread: it keeps its transformations for all its points.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BatchFields.h"
#include "GpxFile.h"
#include "Nomenclature.h"
#include "Proj4.h"

// Gpx: GPX files of WGS84 points.
enum class TBatchSource { Wgs84, Sk42, Gk, Gpx };
// The seven parameters from SK-42 to WGS84: GOST R 51794-2001, the window's, or
// GOST R 51794-2008.
enum class TBatchShift { Gost2001, Gost2008 };
enum class TBatchFormat { Csv, Gpx };

struct TBatchOptions {
    TBatchSource from = TBatchSource::Wgs84;
    // wgs84, sk42: the zone of every plane point instead of the point's own. gk: the zone
    // of the plane points, whose easting carries these zone digits or none.
    std::optional<int32_t> zone;
    bool south = false;               // gk only
    bool dms = false;                 // angles as degrees, minutes and seconds
    bool fileColumn = false;          // a "file" column after "line", for several inputs
    std::vector<TSheetScale> sheets;  // a "sheet_<scale>" column each, before "status"
    char delimiter = kAnyDelimiter;   // of the input fields and the output columns
    bool header = false;              // the first line of each input is a header row
    bool decimalComma = false;        // numbers written with a decimal comma
    TBatchShift shift = TBatchShift::Gost2001;
    bool northingFirst = false;  // plane pairs read and written northing, then easting
    TBatchFormat format = TBatchFormat::Csv;

    char NumberSeparator() const { return decimalComma ? ',' : '.'; }
};

// The SK-42 geodetic definition with the options' shift to WGS84.
std::string_view Sk42Definition(TBatchShift shift);

// The start of the output up to its first row, and its end.
std::string BatchHeader(const TBatchOptions& options);
std::string BatchFooter(const TBatchOptions& options);

// What one line gave; the row itself is appended to the caller's output.
struct TBatchLine {
    bool isPoint = true;  // false for a blank or comment line, copied through
    std::string failure;  // empty when the point converted
};

class TBatchConverter {
  public:
    explicit TBatchConverter(const TBatchOptions& options);
    ~TBatchConverter();

    // Where a line stands: its number, the input's name as given, and the point's own
    // name (GPX).
    struct TLinePlace {
        long long number;
        std::string_view fileName;
        std::string_view name = {};
    };

    // A line without its line end, UTF-8 or code page 1251. Blank lines and lines whose
    // first character other than a blank is "#" come back unchanged; any other line is
    // a point whose row starts with its place. The row and its line end go to out.
    TBatchLine ConvertLine(std::string_view line, TLinePlace place, std::string& out);

    // A point of a GPX file, a WGS84 point.
    TBatchLine ConvertGpxPoint(const TGpxPoint& gpxPoint, TLinePlace place, std::string& out);

    // The row of a point line refused before it was read, for the given reason.
    TBatchLine RefuseLine(TLinePlace place, const std::string& reason, std::string& out) const;

  private:
    struct Point;
    using TTransformerPtr = std::unique_ptr<TProjTransformer>;
    // Per hemisphere (south, north) and zone.
    using TZoneTransformers = std::array<std::array<TTransformerPtr, GKMaxZone + 1>, 2>;

    void FromGeodetic(Point& point, bool wgs84);
    void FromPlane(Point& point);
    // This thread's transformations, each made on first use.
    TProjTransformer& Geodetic(bool toSk42);
    TProjTransformer& Plane(bool toPlane, int32_t zone, bool north);
    static TTransformerPtr MakeTransformer(std::string_view srcDef, TCoordKind srcKind,
                                           std::string_view dstDef, TCoordKind dstKind);
    static bool TransformNotingFailure(const TProjTransformer& transformer, double& x, double& y,
                                       Point& point);
    void ReadGeodetic(std::string_view lat, std::string_view lon, Point& point);
    void ReadPlane(std::string_view first, std::string_view second, Point& point);
    TBatchLine Finish(const Point& point, TLinePlace place, std::string& out) const;
    void AppendCsvRow(const Point& point, TLinePlace place, std::string& out) const;
    void AppendWaypoint(const Point& point, TLinePlace place, std::string& out) const;
    void AppendAngle(std::string& out, const std::optional<double>& value, bool isLatitude) const;

    TBatchOptions options_;
    char outputDelimiter_;
    char separator_;
    std::string_view sk42Def_;
    TTransformerPtr wgs84ToSk42_, sk42ToWgs84_;
    TZoneTransformers sk42ToPlane_, planeToSk42_;
    // Kept from line to line, so that reading allocates nothing.
    std::string bytes_;
    std::vector<std::string> fields_;
    std::string reason_;
};
