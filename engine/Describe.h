// The exact transformation of a run in the words of the engines that large jobs run on:
// the PROJ pipeline of each conversion (the input to one output) as the engine runs it,
// in longitude-latitude order and in the EPSG systems' order; where one seven-parameter
// shift per system reproduces it, that shift as +towgs84, WKT1 and WKT2; and ready-to-run
// lines for cct, ogr2ogr, pyproj, Dask, PostGIS and PDAL.
#pragma once

#include <optional>
#include <string>

#include "Job.h"

// The pipeline of the conversion from the input to its output of that index, made of the
// steps the point converter runs: degrees (longitude first) or metres (easting first) in
// and out, or, with epsgOrder, latitude before longitude and northing before easting, as
// the EPSG systems order their axes. None where a plane's zone is the point's own, which
// the conversion does not fix (a plane without a zone); a geodetic input's plane output is
// that of conversion.south's hemisphere. A missing projection library
// throws EOSError.
std::optional<std::string> ConversionPipeline(const TConversion& conversion, std::size_t output,
                                              bool epsgOrder);

// The lon-lat pipeline of each conversion, one line each: "wgs84 to sk42: +proj=pipeline
// ...". For a geodetic input, south is the hemisphere of its plane outputs.
std::string ConversionPipelines(const TConversion& conversion);

// The definition of a layer of an output's points, as GIS programs take it: the output's
// geodetic system, or its plane in a zone and hemisphere, with one seven-parameter shift
// to WGS 84 under which its points go to the rows' WGS 84 points as the conversion gives
// both. None where no one shift does that to 0.1 mm over Russia.
std::optional<std::string> LayerDefinition(const TConversion& conversion,
                                           const TEndpoint& endpoint, int32_t zone, bool north);

// What sk42batch --describe prints for the job: every conversion of it, with its
// pipelines, shifts and engine lines.
std::string DescribeJob(const TJob& job);
