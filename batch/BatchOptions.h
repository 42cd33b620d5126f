// What sk42batch is asked to do: the input's system, the shift, the output's format and
// columns, and the text conventions of both.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BatchFields.h"
#include "Nomenclature.h"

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
