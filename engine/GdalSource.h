// Inputs that GDAL reads: vector files (GeoPackage, Shapefile, MapInfo, DXF, KML, GeoJSON,
// FlatGeobuf), each feature a row of its point and its attributes; and spreadsheets
// (xlsx, xls, ods), each row of a sheet a row of its cells. Either is handed on as lines of
// delimited text, so that a sheet's columns are chosen as a CSV file's are and a layer's
// attributes kept as a CSV file's other fields.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Job.h"
#include "Reasons.h"

// The format of an input file by its name's extension: Layer or Sheet; none for the
// others, which are read as lines (or GPX).
std::optional<TInputFormat> GdalInputFormat(const std::string& path);

// The job as a layer's rows are read: a header row naming the point's two fields, and
// the attributes after them. Other jobs stay as they are.
TJob RowsJob(const TJob& job);

// The first rows of a spreadsheet or a layer as tab-separated lines, as a window
// previews them: a layer's header names its point "lat" and "lon", or "easting" and
// "northing" where its system is a plane; false with the message "cannot read NAME:
// reason".
bool ReadGdalHead(const std::string& name, std::size_t rows, std::string& head,
                  std::string& message);

class TGdalRows {
  public:
    virtual ~TGdalRows() = default;

    // Opens the file for the job (the sheet or layer it names; else a workbook's first
    // sheet, a drawing's entities, or every layer of a file whose layers have the same
    // fields and system, in order), as its name's ending's format only; false with the
    // reason: a name or content of another kind, GDAL's error or warning, no such sheet,
    // layers that differ, or (with checkSystem) a layer whose coordinate system is not the
    // one the job reads, both named. Without checkSystem, as a preview reads a file, a
    // layer's point is read as its own kind of system has it (a plane's, or latitude and
    // longitude), and of layers that differ the first is read.
    virtual bool Open(const std::string& path, const TJob& job, std::string& reason,
                      bool checkSystem = true) = 0;
    // The next row as a line of the job's delimited fields and its number: a sheet's row
    // by its number in the sheet; a layer's header row 0, then each feature by its place
    // from 1, its point first (as the job reads a pair) or, when it is no point, why not.
    virtual bool Next(std::string& line, long long& number, std::optional<TReason>& refusal) = 0;
    // How much of the rows has been read, from 0 to 1.
    virtual double Done() const = 0;
    // Why Next stopped before the end of the rows (GDAL's error or warning while it read,
    // or a drawing past its bound of points); empty at their end.
    virtual const std::string& Error() const = 0;
};

// A reader of rows from the formats module; null with the reason where the module cannot
// be loaded.
std::unique_ptr<TGdalRows> MakeGdalRows(std::string& reason);
