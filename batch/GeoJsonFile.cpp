#include "GeoJsonFile.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// A text that the columns wrote as a number, as that number.
json NumberOf(const TNamedValue& value) {
    const char* end = value.text.data() + value.text.size();
    if (value.kind == TColumnKind::Integer) {
        int64_t number = 0;
        if (std::from_chars(value.text.data(), end, number).ptr == end) return number;
    } else {
        double number = 0;
        if (std::from_chars(value.text.data(), end, number).ptr == end) return number;
    }
    return std::string(value.text);
}

}  // namespace

std::string GeoJsonHeader(std::string_view creator, std::string_view shift) {
    const json about = {{"creator", creator}, {"sk42_wgs84_shift", shift}};
    return R"({"type":"FeatureCollection","sk42batch":)" + about.dump() + R"(,"features":[)" + "\n";
}

void AppendGeoJsonFeature(std::string& out, const std::optional<double>& lat,
                          const std::optional<double>& lon,
                          const std::vector<TNamedValue>& values) {
    json properties = json::object();
    for (const TNamedValue& value : values) {
        json& property = properties[std::string(value.name)];
        if (value.text.empty())
            property = nullptr;
        else if (value.kind == TColumnKind::Text)
            property = std::string(value.text);
        else
            property = NumberOf(value);
    }
    json feature = {
        {"type", "Feature"}, {"geometry", nullptr}, {"properties", std::move(properties)}};
    if (lat && lon) feature["geometry"] = {{"type", "Point"}, {"coordinates", {*lon, *lat}}};
    out.append(kGeoJsonSeparator)
        .append(feature.dump(-1, ' ', false, json::error_handler_t::replace));
}
