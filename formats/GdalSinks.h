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
// ShortFieldNames (TableSink.h).
#pragma once

#include <memory>

#include "TableSink.h"

std::unique_ptr<TTableSink> MakeGdalSink(const TJob& job);
