// The batch converter's work on one input line: reading its two fields exactly as the
// window reads them, converting the point to all three systems and writing the result
// row. One converter per thread: it keeps its transformations for all its points.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Nomenclature.h"
#include "Proj4.h"

enum class TBatchSource { Wgs84, Sk42, Gk };

struct TBatchOptions {
    TBatchSource from = TBatchSource::Wgs84;
    // wgs84, sk42: the zone of every plane point instead of the point's own. gk: the zone
    // of the plane points, whose x carries these zone digits or none.
    std::optional<int32_t> zone;
    bool south = false;               // gk only
    bool dms = false;                 // angles as degrees, minutes and seconds
    bool fileColumn = false;          // a "file" column after "line", for several inputs
    std::vector<TSheetScale> sheets;  // a "sheet_<scale>" column each, before "status"
};

// The header row of the output, without its line end.
std::string BatchHeader(const TBatchOptions& options);

// What one line gave: a row to write, and for a point that failed, the reason.
struct TBatchLine {
    std::string row;      // without the line end
    bool isPoint = true;  // false for a blank or comment line, copied through
    std::string failure;  // empty when the point converted
};

class TBatchConverter {
  public:
    explicit TBatchConverter(const TBatchOptions& options) : options_(options) {}

    // Where a line stands: its number, and the input's name as given.
    struct TLinePlace {
        long long number;
        std::string_view fileName;
    };

    // A line without its line end, UTF-8 or code page 1251. Blank lines and lines that
    // begin with "#" come back unchanged; any other line is a point whose row starts
    // with its place.
    TBatchLine ConvertLine(std::string_view line, TLinePlace place);

    // The row of a point line refused before it was read, for the given reason.
    TBatchLine RefuseLine(TLinePlace place, const std::string& reason) const;

  private:
    struct Point;
    void FromGeodetic(Point& point, bool wgs84);
    void FromPlane(Point& point);
    bool Step(const std::string& srcDef, TCoordKind srcKind, const std::string& dstDef,
              TCoordKind dstKind, double& x, double& y, Point& point);
    void ReadGeodetic(std::string_view first, std::string_view second, Point& point);
    void ReadPlane(std::string_view first, std::string_view second, Point& point);
    std::string Row(const Point& point, TLinePlace place) const;

    TBatchOptions options_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<TProjTransformer>> transformers_;
};

// "55 45 30.0000N": degrees, minutes, seconds to four decimals, hemisphere letter last;
// reads back through CoordFromStr to the value rounded to 0.0001 arc-second.
std::string FormatDms(double degrees, bool isLatitude);
