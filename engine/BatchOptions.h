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
#include "StateSystems.h"

// Gpx: GPX files of WGS84 points; Gk, Sk95Gk, Gsk2011Gk: the planes of SK-42, SK-95 and
// GSK-2011.
enum class TBatchSource { Wgs84, Sk42, Gk, Gpx, Sk95, Sk95Gk, Gsk2011, Gsk2011Gk, Pz9011 };

// A system of the input or the output: geodetic coordinates, or its Gauss-Kruger plane,
// and the word that names it on the command line and in column names.
struct TBatchSystem {
    TStateSystem system;
    bool plane = false;
    std::string word;
    bool operator==(const TBatchSystem& other) const {
        return system == other.system && plane == other.plane;
    }
};

// The systems --to takes, in the order help lists them.
inline const std::array<TBatchSystem, 7> kTargetSystems = {{
    {TStateSystem::Sk42, false, "sk42"},         {TStateSystem::Sk42, true, "gk"},
    {TStateSystem::Sk95, false, "sk95"},         {TStateSystem::Sk95, true, "sk95-gk"},
    {TStateSystem::Gsk2011, false, "gsk2011"},   {TStateSystem::Gsk2011, true, "gsk2011-gk"},
    {TStateSystem::Pz9011, false, "pz90.11"}}};

// The system of an input.
inline TBatchSystem SourceSystem(TBatchSource source) {
    using S = TStateSystem;
    switch (source) {
        case TBatchSource::Sk42:
            return {S::Sk42, false, "sk42"};
        case TBatchSource::Gk:
            return {S::Sk42, true, "gk"};
        case TBatchSource::Sk95:
            return {S::Sk95, false, "sk95"};
        case TBatchSource::Sk95Gk:
            return {S::Sk95, true, "sk95-gk"};
        case TBatchSource::Gsk2011:
            return {S::Gsk2011, false, "gsk2011"};
        case TBatchSource::Gsk2011Gk:
            return {S::Gsk2011, true, "gsk2011-gk"};
        case TBatchSource::Pz9011:
            return {S::Pz9011, false, "pz90.11"};
        case TBatchSource::Wgs84:
        case TBatchSource::Gpx:
            break;
    }
    return {S::Wgs84, false, "wgs84"};
}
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
    // What the rows hold after the WGS84 columns, in this order; empty for the SK-42
    // columns of old (SK-42 and its plane, as the window gives them).
    std::vector<TBatchSystem> to;
    TZoneWidth zoneWidth = TZoneWidth::Six;  // of every plane of the run
    // The two coordinate fields of rows with more; without it, rows have exactly two.
    std::optional<std::array<TFieldRef, 2>> columns;
    // The input rows' other fields carried into the output (--keep), named as the first
    // header row names them; the run fills in the names.
    bool keep = false;
    std::vector<std::string> keptNames;

    char NumberSeparator() const { return decimalComma ? ',' : '.'; }
    // Whether the rows go beyond the window's systems and zones, or come from another
    // system: then every value is computed from the input point itself, between SK-42
    // and WGS84 with the shift, between any other two along the chain through PZ-90.11.
    bool BeyondTheWindow() const {
        return !to.empty() || zoneWidth != TZoneWidth::Six ||
               !(from == TBatchSource::Wgs84 || from == TBatchSource::Sk42 ||
                 from == TBatchSource::Gk || from == TBatchSource::Gpx);
    }
};
