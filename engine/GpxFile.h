// GPS exchange files: the points of a GPX 1.0 or 1.1 document read in, and waypoints
// written out as a GPX 1.1 document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "Columns.h"
#include "GpxElements.h"
#include "OutputAbout.h"

// What an item of a GPX file is: a point of one of the three kinds, or the file's end,
// which only closes its routes and tracks.
enum class TGpxItemKind { Waypoint, RoutePoint, TrackPoint, End };

// One wpt, rtept or trkpt: its attributes as written, its name, its child elements as
// read, and the line of the file it starts on. lead: GPX 1.1 markup that comes before it,
// opening or closing the routes, tracks and segments around it, with their own elements.
struct TGpxPoint {
    TGpxItemKind kind = TGpxItemKind::Waypoint;
    long long line = 0;
    bool hasLat = false, hasLon = false;
    std::string lat, lon, name;
    std::vector<TXmlElement> elements;
    std::string lead;
};

// Every wpt, rtept and trkpt of a GPX document, in document order, and its end, read as
// the file streams in so that memory stays bounded whatever its size. UTF-8, UTF-16 and
// the encodings the XML parser knows are read, and also windows-1251. The metadata of
// the file is not read: the output has its own.
class TGpxReader {
  public:
    explicit TGpxReader(TByteSource& source);
    ~TGpxReader();
    TGpxReader(const TGpxReader&) = delete;
    TGpxReader& operator=(const TGpxReader&) = delete;

    // Appends the points of the next block of the file; false at the end of the
    // document or at an error.
    bool Next(std::vector<TGpxPoint>& points);

    // Why the file is no GPX, with the parser's reason and position, or why it could
    // not be read; empty when it was read to its end.
    const std::string& Error() const;
    unsigned long long BytesRead() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The namespace of the values that waypoints carry in their extensions. Each value is
// an element named as its column, the namespace its default, without a prefix: GDAL
// names a field of an extension "<prefix>_<name>", so that only these read back with
// the column's own name ("sk42_lat", not "sk42_sk42_lat").
inline constexpr std::string_view kGpxExtensionNamespace = "http://sk42conv.org/xmlns/gpx/1";

// The start of a GPX 1.1 document up to its first waypoint, its metadata's description
// the run's (AboutText); and its end.
std::string GpxHeader(const TOutputAbout& about);
inline constexpr std::string_view kGpxFooter = "</gpx>\n";

// A converted point and its line end: a waypoint, or the point of a GPX input of its
// kind with its own elements; lat and lon with nine decimals, its name where it has none,
// the description after its own and each value as an element of the extension namespace,
// escaped by the XML library.
void AppendGpxPoint(std::string& out, const TGpxPoint* input, double lat, double lon,
                    const TGpxAdditions& additions, const std::vector<TNamedValue>& values);
