#include "GeoJsonFile.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// A text as a JSON string, invalid UTF-8 replaced.
void AppendString(std::string& out, std::string_view text) {
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends a position with all its digits: the shortest text that reads back as the
// same double, a JSON number.
void AppendPosition(std::string& out, double value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));  // not a range: see AppendFixed8
}

}  // namespace

std::string GeoJsonHeader(const TOutputAbout& about) {
    json run = {{"creator", about.creator}};
    if (!about.shift.empty()) run["sk42_wgs84_shift"] = about.shift;
    if (about.zoneWidth) run["zone_width"] = *about.zoneWidth;
    if (!about.heights.empty()) run["heights"] = HeightsText(about.heights, about.geoidGrid);
    for (const auto& [file, definition] : about.localSystems) run["systems"][file] = definition;
    return R"({"type":"FeatureCollection","sk42batch":)" +
           run.dump(-1, ' ', false, json::error_handler_t::replace) + R"(,"features":[)" + "\n";
}

// The feature's fixed texts, written by the JSON library once: each property's name with
// what comes before its value; and per property the last text and what the library made
// of it, since a text column mostly repeats itself from row to row ("ok").
struct TGeoJsonFeatureWriter::Feature {
    std::vector<std::string> keys;
    std::vector<std::string> lastText, lastJson;
};

TGeoJsonFeatureWriter::TGeoJsonFeatureWriter(const std::vector<std::string>& names)
    : feature_(std::make_unique<Feature>()) {
    for (const std::string& name : names) {
        std::string key = feature_->keys.empty() ? "" : ",";
        AppendString(key, name);
        feature_->keys.push_back(key + ':');
    }
    feature_->lastText.resize(names.size());
    feature_->lastJson.resize(names.size());
}

TGeoJsonFeatureWriter::~TGeoJsonFeatureWriter() = default;

// The numbers of the columns are written as JSON writes them (see TColumnKind), and
// stand as they are, as do the positions; every text is the library's.
void TGeoJsonFeatureWriter::Append(std::string& out, const std::optional<double>& lat,
                                   const std::optional<double>& lon,
                                   const std::vector<TNamedValue>& values) {
    out.append(kGeoJsonSeparator).append(R"({"type":"Feature","geometry":)");
    if (lat && lon) {
        out.append(R"({"type":"Point","coordinates":[)");
        AppendPosition(out, *lon);
        out += ',';
        AppendPosition(out, *lat);
        out.append("]}");
    } else
        out.append("null");
    out.append(R"(,"properties":{)");
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += feature_->keys[i];
        const TNamedValue& value = values[i];
        if (value.text.empty())
            out += "null";
        else if (value.kind == TColumnKind::Text)
            out += TextOf(i, value.text);
        else
            out += value.text;
    }
    out.append("}}");
}

const std::string& TGeoJsonFeatureWriter::TextOf(std::size_t property, std::string_view text) {
    std::string& last = feature_->lastText[property];
    std::string& json = feature_->lastJson[property];
    if (last != text || json.empty()) {
        last = text;
        json.clear();
        AppendString(json, text);
    }
    return json;
}
