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

struct TGeoJsonFeatureWriter::Feature {
    json feature, point;
};

TGeoJsonFeatureWriter::TGeoJsonFeatureWriter(const std::vector<std::string>& names)
    : feature_(std::make_unique<Feature>()) {
    json properties = json::object();
    for (const std::string& name : names) properties[name] = nullptr;
    feature_->feature = {{"type", "Feature"}, {"geometry", nullptr}, {"properties", properties}};
    feature_->point = {{"type", "Point"}, {"coordinates", {0.0, 0.0}}};
}

TGeoJsonFeatureWriter::~TGeoJsonFeatureWriter() = default;

void TGeoJsonFeatureWriter::Append(std::string& out, const std::optional<double>& lat,
                                   const std::optional<double>& lon,
                                   const std::vector<TNamedValue>& values) {
    json& feature = feature_->feature;
    auto property = feature["properties"].begin();
    for (const TNamedValue& value : values) {
        json& slot = (property++).value();
        if (value.text.empty())
            slot = nullptr;
        else if (value.kind == TColumnKind::Text)
            slot = std::string(value.text);
        else
            slot = NumberOf(value);
    }
    json& geometry = feature["geometry"];
    if (lat && lon) {
        feature_->point["coordinates"] = {*lon, *lat};
        geometry = feature_->point;
    } else {
        geometry = nullptr;
    }
    out.append(kGeoJsonSeparator)
        .append(feature.dump(-1, ' ', false, json::error_handler_t::replace));
}
