// GPS exchange files: the points of a GPX 1.0 or 1.1 document read in, and waypoints
// written out as a GPX 1.1 document.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// One wpt, rtept or trkpt: its attributes as written, its name, and the line of the file
// it starts on.
struct TGpxPoint {
    long long line = 0;
    bool hasLat = false, hasLon = false;
    std::string lat, lon, name;
};

// Every wpt, rtept and trkpt of the document in file, in document order. False for a
// file that is no GPX, with the parser's reason and position in error.
bool ReadGpxPoints(std::FILE* file, std::vector<TGpxPoint>& points, std::string& error);

// The start of a GPX 1.1 document up to its first waypoint, and its end.
std::string GpxHeader(std::string_view creator);
inline constexpr std::string_view kGpxFooter = "</gpx>\n";

// One waypoint element and its line end: lat and lon with nine decimals, its name and a
// description, escaped by the XML library.
void AppendGpxWaypoint(std::string& out, double lat, double lon, std::string_view name,
                       std::string_view description);
