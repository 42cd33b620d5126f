// GeoJSON (RFC 7946) output: a FeatureCollection written feature by feature, so that
// memory stays bounded whatever the input's size. Positions are WGS84 longitude,
// latitude; there is no "crs" member.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Columns.h"
#include "OutputAbout.h"

// The collection up to its first feature, naming the program, the shift where a step
// used it and the zone width where the run has a plane in a member of its own
// ("sk42batch": "creator", "sk42_wgs84_shift", "zone_width"), and its end.
std::string GeoJsonHeader(const TOutputAbout& about);
inline constexpr std::string_view kGeoJsonFooter = "\n]}\n";
// What stands before every feature but the first.
inline constexpr std::string_view kGeoJsonSeparator = ",\n";

// Features with one set of properties, the values' names in their order; the feature is
// made once and only its values change from point to point.
class TGeoJsonFeatureWriter {
  public:
    explicit TGeoJsonFeatureWriter(const std::vector<std::string>& names);
    ~TGeoJsonFeatureWriter();

    // kGeoJsonSeparator and one feature: a Point at lat and lon, or no geometry when the
    // point has none, with the values, in the names' order, as its properties (Integer
    // and Real texts as numbers, an empty text as null).
    void Append(std::string& out, const std::optional<double>& lat,
                const std::optional<double>& lon, const std::vector<TNamedValue>& values);

  private:
    // A text value as a JSON string.
    const std::string& TextOf(std::size_t property, std::string_view text);

    struct Feature;
    std::unique_ptr<Feature> feature_;
};
