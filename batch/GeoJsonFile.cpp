#include "GeoJsonFile.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// A text as a JSON string, invalid UTF-8 replaced.
void AppendString(std::string& out, std::string_view text) {
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string GeoJsonHeader(std::string_view creator, std::string_view shift) {
    const json about = {{"creator", creator}, {"sk42_wgs84_shift", shift}};
    return R"({"type":"FeatureCollection","sk42batch":)" + about.dump() + R"(,"features":[)" + "\n";
}

// The feature's fixed texts, written by the JSON library once: each property's name with
// what comes before its value.
struct TGeoJsonFeatureWriter::Feature {
    std::vector<std::string> keys;
};

TGeoJsonFeatureWriter::TGeoJsonFeatureWriter(const std::vector<std::string>& names)
    : feature_(std::make_unique<Feature>()) {
    for (const std::string& name : names) {
        std::string key = feature_->keys.empty() ? "" : ",";
        AppendString(key, name);
        feature_->keys.push_back(key + ':');
    }
}

TGeoJsonFeatureWriter::~TGeoJsonFeatureWriter() = default;

// The numbers of the columns are written as JSON writes them (see TColumnKind), and
// stand as they are; the positions are the library's, with all their digits.
void TGeoJsonFeatureWriter::Append(std::string& out, const std::optional<double>& lat,
                                   const std::optional<double>& lon,
                                   const std::vector<TNamedValue>& values) {
    out.append(kGeoJsonSeparator).append(R"({"type":"Feature","geometry":)");
    if (lat && lon)
        out.append(R"({"type":"Point","coordinates":)").append(json{*lon, *lat}.dump()).append("}");
    else
        out.append("null");
    out.append(R"(,"properties":{)");
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += feature_->keys[i];
        const TNamedValue& value = values[i];
        if (value.text.empty())
            out += "null";
        else if (value.kind == TColumnKind::Text)
            AppendString(out, value.text);
        else
            out += value.text;
    }
    out.append("}}");
}
