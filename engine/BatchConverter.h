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

#include "BatchOptions.h"
#include "BatchWriters.h"
#include "GpxFile.h"
#include "Nomenclature.h"
#include "Proj4.h"
#include "SystemsConverter.h"

// The SK-42 geodetic definition with the options' shift to WGS84.
std::string_view Sk42Definition(TBatchShift shift);

// What one line gave; the row itself is appended to the caller's output.
struct TBatchLine {
    bool isPoint = true;  // false for a blank or comment line, copied through
    std::string failure;  // empty when the point converted
};

class TBatchConverter {
  public:
    explicit TBatchConverter(const TBatchOptions& options);
    ~TBatchConverter();

    // A line without its line end, UTF-8 or code page 1251. Blank lines and lines whose
    // first character other than a blank is "#" come back unchanged; any other line is
    // a point whose row starts with its place. The row and its line end go to out.
    // layout: where the input's fields stand, with --columns and --keep.
    TBatchLine ConvertLine(std::string_view line, TLinePlace place, std::string& out,
                           const TRowLayout& layout = {});

    // A point of a GPX file, a WGS84 point.
    TBatchLine ConvertGpxPoint(const TGpxPoint& gpxPoint, TLinePlace place, std::string& out);

    // The row of a point line refused before it was read, for the given reason.
    TBatchLine RefuseLine(TLinePlace place, const std::string& reason, std::string& out);

  private:
    using Point = TBatchPoint;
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
    void KeepFields(std::string_view line, const TRowLayout& layout);
    void ReadGeodetic(std::string_view lat, std::string_view lon, Point& point);
    void ReadPlane(std::string_view first, std::string_view second, Point& point);
    TBatchLine Finish(const Point& point, TLinePlace place, std::string& out,
                      const TGpxPoint* gpxPoint = nullptr);

    TBatchOptions options_;
    TBatchRowWriter writer_;
    std::unique_ptr<TSystemsConverter> systems_;  // beyond the window's conversions
    std::string_view sk42Def_;
    TTransformerPtr wgs84ToSk42_, sk42ToWgs84_;
    TZoneTransformers sk42ToPlane_, planeToSk42_;
    // Kept from line to line, so that reading allocates nothing.
    std::string bytes_;
    std::vector<std::string> fields_, keptFields_;
    std::vector<std::string> kept_;  // the row's kept values, UTF-8
    std::string reason_;
};

// Where an input's fields stand, as its header row (UTF-8 or code page 1251) names the
// --columns fields, and with --keep the names of its other fields; false, with the
// reason, when a name is missing or given twice.
bool LayoutFromHeader(std::string_view header, const TBatchOptions& options, TRowLayout& layout,
                      std::vector<std::string>& keptNames, std::string& reason);
