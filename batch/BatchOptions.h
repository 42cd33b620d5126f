// What sk42batch is asked to do: the input's system, the shift, the output's format and
// columns, and the text conventions of both.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BatchFields.h"
#include "Nomenclature.h"

// Gpx: GPX files of WGS84 points.
enum class TBatchSource { Wgs84, Sk42, Gk, Gpx };
// The seven parameters from SK-42 to WGS84: GOST R 51794-2001, the window's, or
// GOST R 51794-2008.
enum class TBatchShift { Gost2001, Gost2008 };
// Gpx, Kml: the converted points; Csv, GeoJson: every point line, also the failed ones.
enum class TBatchFormat { Csv, Gpx, GeoJson, Kml };

// The words of the command line and the output's metadata for the shifts and formats.
inline const std::vector<std::pair<std::string, TBatchShift>> kShiftWords = {
    {"gost-2001", TBatchShift::Gost2001}, {"gost-2008", TBatchShift::Gost2008}};
inline const std::vector<std::pair<std::string, TBatchFormat>> kFormatWords = {
    {"csv", TBatchFormat::Csv},
    {"gpx", TBatchFormat::Gpx},
    {"geojson", TBatchFormat::GeoJson},
    {"kml", TBatchFormat::Kml}};

// The word of a shift, as the command line takes it.
inline std::string_view ShiftWord(TBatchShift shift) {
    for (const auto& [word, value] : kShiftWords)
        if (value == shift) return word;
    return {};
}

// A field of the input's rows: its position from 1, or the name its header row gives it.
struct TFieldRef {
    int position = 0;  // 0 when named
    std::string name;
};

// The positions from 1 of the two coordinate fields in a row.
using TFieldPositions = std::array<int, 2>;
inline constexpr TFieldPositions kFirstTwoFields = {1, 2};

// Where an input's rows hold what sk42batch reads: the coordinate fields and, with
// --keep, the other fields that its header row names, and how many fields that row has.
struct TRowLayout {
    TFieldPositions coordinates = kFirstTwoFields;
    std::vector<int> kept;
    std::size_t headerFields = 0;
};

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
    // The two coordinate fields of rows with more; without it, rows have exactly two.
    std::optional<std::array<TFieldRef, 2>> columns;
    // The input rows' other fields carried into the output (--keep), named as the first
    // header row names them; the run fills in the names.
    bool keep = false;
    std::vector<std::string> keptNames;

    char NumberSeparator() const { return decimalComma ? ',' : '.'; }
};
