// KML 2.2 output: a document of placemarks, one per converted point, written one by one
// so that memory stays bounded. The columns are the fields of one typed schema, so that
// GIS programs read numbers as numbers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Columns.h"
#include "OutputAbout.h"

// A column of the schema: its name and kind.
struct TKmlField {
    std::string name;
    TColumnKind kind;
};

// The document up to its first placemark, named as the layer that GIS programs show
// (the output file's name), its description the run's (AboutText), and the schema of the
// fields; and its end.
std::string KmlHeader(const TOutputAbout& about, const std::vector<TKmlField>& fields);
inline constexpr std::string_view kKmlFooter = "</Document></kml>\n";

// Placemarks with one set of fields: the placemark is made once and only its texts
// change from point to point.
class TKmlPlacemarkWriter {
  public:
    explicit TKmlPlacemarkWriter(const std::vector<TKmlField>& fields);
    ~TKmlPlacemarkWriter();

    // One placemark and its line end: its name, a WGS84 point with nine decimals and the
    // values, in the fields' order, as the schema's data, escaped by the XML library.
    void Append(std::string& out, double lat, double lon, std::string_view name,
                const std::vector<TNamedValue>& values);

  private:
    struct Placemark;
    std::unique_ptr<Placemark> placemark_;
};
