// A job: what to read, what to convert it to and what to write, as sk42batch's command
// line builds it, and any other face of the engine. Validate() holds every rule of which
// choices go together, so that no face restates one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CsvFields.h"
#include "MagneticDeclination.h"
#include "Nomenclature.h"
#include "PointConverter.h"
#include "Systems.h"

// A field of the input's rows: its position from 1, or the name its header row gives it.
struct TFieldRef {
    int position = 0;  // 0 when named
    std::string name;
};

// The positions from 1 of the two coordinate fields in a row.
using TFieldPositions = std::array<int, 2>;
inline constexpr TFieldPositions kFirstTwoFields = {1, 2};

// Where an input's rows hold what the job reads: the coordinate fields, the height field
// (0 for none) and, with keep, the other fields that its header row names, and how many
// fields that row has.
struct TRowLayout {
    TFieldPositions coordinates = kFirstTwoFields;
    int height = 0;
    std::vector<int> kept;
    std::size_t headerFields = 0;
};

// What the heights of an input are: above each system's own ellipsoid, or above the
// EGM96 geoid of PROJ's grid, an approximation of the Baltic 1977 normal heights ("EGM96,
// not the state quasigeoid": they differ by decimetres to about a metre).
enum class THeightKind { Ellipsoidal, Egm96 };
// "ellipsoidal", "egm96": the words sk42batch takes.
inline const std::vector<std::pair<std::string, THeightKind>> kHeightWords = {
    {"ellipsoidal", THeightKind::Ellipsoidal}, {"egm96", THeightKind::Egm96}};

// Lines: one point a line (text in UTF-8, UTF-16 or code page 1251); Gpx: the points of
// GPX files, WGS 84; Layer: the point features of files that GDAL reads (GeoPackage,
// Shapefile, ...); Sheet: the rows of a spreadsheet's sheet, as lines' fields.
enum class TInputFormat { Lines, Gpx, Layer, Sheet };

struct TJobInput {
    TInputFormat format = TInputFormat::Lines;
    char delimiter = kAnyDelimiter;  // of the input fields and the output columns
    bool header = false;             // the first line of each input is a header row
    // The two coordinate fields of rows with more; without it, rows have exactly two.
    std::optional<std::array<TFieldRef, 2>> columns;
    // The field of the points' heights in metres among them; an empty one is no height.
    std::optional<TFieldRef> heightColumn;
    // What the heights are: chosen, or above the ellipsoids where a height field is named.
    // A GPX input's heights (its ele) are read only where it is chosen.
    std::optional<THeightKind> heights;
    // The rows' other fields carried into the output, named by the first header row.
    bool keep = false;
    // The kept column whose values name the GPX and KML points; empty for none.
    std::string nameColumn = "name";
    bool northingFirst = false;  // plane pairs read and written northing, then easting
    std::string sheet;  // the sheet or layer of a spreadsheet or layer input; empty: the first
};

struct TJobConversion {
    TEndpoint from{BuiltInSystems().At(kWgs84Id), false};
    // What the rows hold after the WGS 84 columns, in this order; empty for the SK-42
    // columns of old (SK-42 and its plane, as the window gives them).
    std::vector<TEndpoint> to;
    // A geodetic input: the zone of every plane point instead of the point's own. A plane
    // input: the zone of its points, whose easting carries these zone digits or none.
    std::optional<int32_t> zone;
    TZoneWidth zoneWidth = TZoneWidth::Six;  // of every plane of the job
    bool south = false;                      // a plane input lies south of the equator
    // The shift between SK-42 and WGS 84, where one was chosen; gost-2001 otherwise.
    std::optional<TShift> shift;
};

// Csv, GeoJson: every point line, also the failed ones; Gpx, Kml: the converted points.
// The office and GIS formats, written through libraries: Xlsx, Ods: every point line as a
// typed row of a sheet; Gpkg, Shapefile, MapInfoTab, MapInfoMif: the converted points in
// a layer for each coordinate system of the rows; Dxf: the plane points of one zone.
enum class TOutputFormat { Csv, Gpx, GeoJson, Kml, Xlsx, Ods, Gpkg, Shapefile, MapInfoTab, MapInfoMif, Dxf };

// Formats whose rows the run writes as CSV text for a library to take as typed values.
bool IsTableFormat(TOutputFormat format);
// Table formats of point layers, whose geometry is the row's numbers.
bool IsLayerFormat(TOutputFormat format);

// "sk42batch 0.1.0": the program that the metadata of an output names.
std::string DefaultCreator();

struct TJobOutput {
    TOutputFormat format = TOutputFormat::Csv;
    bool dms = false;                 // angles as degrees, minutes and seconds
    bool decimalComma = false;        // numbers written with a decimal comma
    std::vector<TSheetScale> sheets;  // a "sheet_<scale>" column each, before "status"
    // The day of the declination, convergence and direction-correction columns after the
    // sheets', where they are asked for.
    std::optional<TCalendarDate> declination;
    bool fileColumn = false;  // a "file" column after "line", for several inputs
    // GIS files beside a CSV file: its columns' types, GDAL's layers, the plane's system.
    bool sidecars = false;
    std::string path;  // the file written; empty for a byte sink of the caller's
    std::string creator = DefaultCreator();  // as the metadata names it
    // The names of the kept columns, as the first input's header row gives them: the run
    // learns them (its summary says which); a job that knows them names them here.
    std::vector<std::string> keptNames;
};

// A choice of the job that does not go with the others, the option it concerns as
// sk42batch names it, and why.
struct TJobProblem {
    std::string option;  // "--decimal-comma"
    std::string text;    // "not with --format geojson, whose numbers have a point"
};

struct TJob {
    TJobInput input;
    TJobConversion conversion;
    TJobOutput output;

    // Every problem of the job's combination of choices, in the order sk42batch checks
    // them; none for a job that can run.
    std::vector<TJobProblem> Validate() const;

    char NumberSeparator() const { return output.decimalComma ? ',' : '.'; }
    TShift Shift() const { return conversion.shift.value_or(TShift::Gost2001); }
    // Whether a step of the conversion joins SK-42 and WGS 84, which the shift is; the
    // chain through PZ-90.11 joins every other pair.
    bool UsesShift() const;
    // Whether the input or an output is a Gauss-Kruger plane, whose zone width the job's is.
    bool HasPlane() const;
    // What the points' heights are; none where the input has no heights, whose rows have
    // no height columns.
    std::optional<THeightKind> Heights() const;
    // The user's systems of the input and the outputs, each once, in that order.
    std::vector<TSystemPtr> LocalSystems() const;
    // The SK-42 columns of old: SK-42 and its plane after the WGS 84 columns.
    bool OldColumns() const { return conversion.to.empty(); }
    // The conversion of every point: its outputs, and where the WGS 84 point and the
    // point of the sheets stand among them.
    TConversion PointConversion() const;
    std::size_t Wgs84Output() const { return OldColumns() ? 2 : 0; }
    std::size_t SheetsOutput() const { return OldColumns() ? 0 : 1; }
};

// The words of the systems' planes ("gk, sk95-gk, gsk2011-gk") and of every system an
// output may hold, each followed by its plane's ("sk42, gk, sk95, ..."), as help lists them.
std::string PlaneWords();
std::string TargetWords();

// The words of the output formats, in the order help lists them.
inline const std::vector<std::pair<std::string, TOutputFormat>> kFormatWords = {
    {"csv", TOutputFormat::Csv},
    {"gpx", TOutputFormat::Gpx},
    {"geojson", TOutputFormat::GeoJson},
    {"kml", TOutputFormat::Kml},
    {"xlsx", TOutputFormat::Xlsx},
    {"ods", TOutputFormat::Ods},
    {"gpkg", TOutputFormat::Gpkg},
    {"shp", TOutputFormat::Shapefile},
    {"tab", TOutputFormat::MapInfoTab},
    {"mif", TOutputFormat::MapInfoMif},
    {"dxf", TOutputFormat::Dxf}};

// The word of a format, "gpkg".
std::string FormatWord(TOutputFormat format);
// The format whose word a file name ends in ("out.XLSX": xlsx); none for any other ending
// (".txt", ".out", none), which holds CSV text.
std::optional<TOutputFormat> FormatOfEnding(const std::string& path);
