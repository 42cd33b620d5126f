// The work on one input line: reading its fields exactly as the window reads them and
// converting the point with the job's point converter. One per thread: its converter
// keeps its transformations for all its points.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GpxFile.h"
#include "Job.h"
#include "PointConverter.h"
#include "PointRecord.h"

class TLineConverter {
  public:
    explicit TLineConverter(const TJob& job);

    // A line without its line end, UTF-8 or code page 1251. Blank lines and lines whose
    // first character other than a blank is "#" hold no point: false, and they are to be
    // copied through; any other line is a point, whose record is filled in. layout: where
    // the input's fields stand.
    bool ConvertLine(std::string_view line, TLinePlace place, const TRowLayout& layout,
                     TPointRecord& record);

    // A point of a GPX file, a WGS 84 point; false for the file's end, which holds none.
    bool ConvertGpxPoint(const TGpxPoint& gpxPoint, TLinePlace place, TPointRecord& record);

    // The record of a point line refused before it was read.
    void RefuseLine(TLinePlace place, const TReason& reason, TPointRecord& record);

  private:
    void Start(TLinePlace place, TPointRecord& record);
    void KeepFields(std::string_view line, const TRowLayout& layout, TPointRecord& record);
    void ReadGeodetic(std::string_view lat, std::string_view lon, TPointRecord& record);
    void ReadPlane(std::string_view first, std::string_view second, TPointRecord& record);
    bool ReadHeight(std::string_view text, TPointRecord& record);
    bool ReadGpxHeight(const TGpxPoint& gpxPoint, TPointRecord& record);

    TJob job_;
    TPointConverter converter_;
    // Kept from line to line, so that reading allocates nothing.
    std::string bytes_;
    std::vector<std::string> fields_, keptFields_;
    std::string reason_;
    std::optional<double> height_;  // the point's height, read before its coordinates
};

// Where an input's fields stand, as its header row (UTF-8 or code page 1251) names the
// columns fields, and with keep the names of its other fields; false, with the reason,
// when a name is missing or given twice.
bool LayoutFromHeader(std::string_view header, const TJob& job, TRowLayout& layout,
                      std::vector<std::string>& keptNames, std::string& reason);
