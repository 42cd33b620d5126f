// The one way a file from outside is opened through GDAL: as the format its name's ending
// says and by that format's driver only, from a file of the disk, never a virtual file
// system, a connection string or a URL, and never a file whose content would make GDAL
// read other data (a VRT, a GeoPackage's virtual tables, a MapInfo view or seamless table).
#pragma once

#include <gdal_priv.h>

#include <string>

// The file opened read-only as vector data, or null with the reason: "not a file name
// GDAL may open: ...", "no such file", "not a KML file: GDAL's reason" and the like.
GDALDatasetUniquePtr OpenInputDataset(const std::string& path, std::string& reason);
