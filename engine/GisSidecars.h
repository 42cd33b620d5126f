// The files beside a CSV output that let GIS programs (GDAL, and so QGIS) open it as it
// is: the columns' types (.csvt), a virtual layer of its points in WGS84, SK-42 and, with
// a zone, its plane (.vrt, "points_sk42_gk6_zone7"), and the plane's coordinate system
// (.prj, "... / 6-degree Gauss-Kruger zone 7"). Each coordinate
// system is PROJ's WKT of sk42batch's own definitions, the shift used included, so that
// GDAL gives back sk42batch's numbers instead of taking a shift of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Job.h"

struct TSidecarFile {
    std::string path;
    std::string text;
};

// Whether a path's file name has more than the extension (".gpkg") and ends in it, in any
// letter case, as GDAL chooses a file's format by it.
bool HasExtension(const std::string& path, std::string_view extension);
// Whether a path is one that GDAL opens as a CSV file, which sidecars need.
bool IsCsvPath(const std::string& path);

// The sidecars of the CSV file at csvPath for the job's columns; false, with the
// reason, when PROJ cannot write a coordinate system.
bool GisSidecars(const TJob& job, const std::string& csvPath, std::vector<TSidecarFile>& files,
                 std::string& reason);
