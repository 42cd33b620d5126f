// The formats written through GDAL: OpenDocument sheets (every point line a typed row,
// as a workbook's), and point layers: GeoPackage, Shapefile, MapInfo TAB and MIF, each
// with a layer for each coordinate system of the rows, and DXF drawings of one zone's
// plane points.
//
// A layer holds the rows that have its point, every column a typed attribute, in the
// coordinate system of sk42batch's own definition with the run's shift: "points" in
// WGS 84, "points_sk42" and the like in each geodetic system of the rows, and
// "points_sk42_gk6_zone7" (or "..._zone7_south") for each zone and hemisphere of a plane,
// "points" being the output file's name. Shapefile and MapInfo name their fields by
// ShortFieldName.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TableSink.h"

std::unique_ptr<TTableSink> MakeGdalSink(const TJob& job);

// The fields of a Shapefile or MapInfo layer for the columns: at most 10 bytes each, of
// the column's name with its words shortened (wgs84 w84, gsk2011 g11, pz9011 p11, _gk6 _6,
// _gk3 _3, _easting _e, _northing _n, _north _h, _zone _z, sheet_ sh, _convergence _cv,
// _direction_correction _dc, declination decl), cut at a whole character; one that meets
// an earlier one ends in _2, _3 and so on.
std::vector<std::string> ShortFieldNames(const std::vector<std::string>& names);
