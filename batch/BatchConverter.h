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

#include "Proj4.h"

enum class TBatchSource { wgs84, sk42, gk };

struct TBatchOptions {
    TBatchSource from = TBatchSource::wgs84;
    std::optional<int32_t> zone;  // forced zone; for gk, else the leading digits of x
    bool south = false;           // gk only
    bool dms = false;             // angles as degrees, minutes and seconds
};

inline constexpr std::string_view kBatchHeader =
    "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_x;gk_y;status";

// What one line gave: a row to write, and for a point that failed, the reason.
struct TBatchLine {
    std::string row;      // without the line end
    bool isPoint = true;  // false for a blank or comment line, copied through
    std::string failure;  // empty when the point converted
};

class TBatchConverter {
  public:
    explicit TBatchConverter(const TBatchOptions& options) : options_(options) {}

    // A line without its line end. Blank lines and lines that begin with "#" come back
    // unchanged; any other line is a point whose row starts with lineNumber.
    TBatchLine ConvertLine(std::string_view line, long long lineNumber);

    // The row of a point line refused before it was read, for the given reason.
    TBatchLine RefuseLine(long long lineNumber, const std::string& reason) const;

  private:
    struct Point;
    void FromGeodetic(Point& point, bool wgs84);
    void FromPlane(Point& point);
    bool Step(const std::string& srcDef, TCoordKind srcKind, const std::string& dstDef,
              TCoordKind dstKind, double& x, double& y, Point& point);
    std::string Row(const Point& point, long long lineNumber) const;

    TBatchOptions options_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<TProjTransformer>> transformers_;
};

// "55 45 30.0000N": degrees, minutes, seconds to four decimals, hemisphere letter last;
// reads back through CoordFromStr to the value rounded to 0.0001 arc-second.
std::string FormatDms(double degrees, bool isLatitude);
