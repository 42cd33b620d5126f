// KML 2.2 output: a document of placemarks, one per converted point, written one by one
// so that memory stays bounded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Columns.h"

// The document up to its first placemark, named after the program, its description
// naming the shift used; and its end.
std::string KmlHeader(std::string_view creator, std::string_view shift);
inline constexpr std::string_view kKmlFooter = "</Document></kml>\n";

// One placemark and its line end: its name, a WGS84 point with nine decimals and every
// value as ExtendedData, escaped by the XML library.
void AppendKmlPlacemark(std::string& out, double lat, double lon, std::string_view name,
                        const std::vector<TNamedValue>& values);
