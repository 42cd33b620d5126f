#include "GpxFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace {

constexpr int kGpxDecimals = 9;

// An element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool ReadAll(std::FILE* file, std::vector<char>& data, std::string& error) {
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) data.insert(data.end(), block, block + got);
    if (std::ferror(file)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Line and column of a byte offset, both from 1.
std::string Position(const std::vector<char>& data, std::ptrdiff_t offset) {
    const auto end = data.begin() + std::clamp<std::ptrdiff_t>(offset, 0, data.size());
    const long long line = std::count(data.begin(), end, '\n') + 1;
    const auto lineStart = std::find(std::make_reverse_iterator(end), data.rend(), '\n').base();
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Line numbers of offsets that only grow, counted once through the data.
class LineCounter {
  public:
    explicit LineCounter(const std::vector<char>& data) : data_(data) {}
    long long LineAt(std::ptrdiff_t offset) {
        const std::size_t end = std::clamp<std::ptrdiff_t>(offset, 0, data_.size());
        if (end > counted_) {
            line_ += std::count(data_.begin() + counted_, data_.begin() + end, '\n');
            counted_ = end;
        }
        return line_;
    }

  private:
    const std::vector<char>& data_;
    std::size_t counted_ = 0;
    long long line_ = 1;
};

void AddPoint(const pugi::xml_node& node, LineCounter& lines, std::vector<TGpxPoint>& points) {
    TGpxPoint& point = points.emplace_back();
    point.line = lines.LineAt(node.offset_debug());
    const pugi::xml_attribute lat = node.attribute("lat"), lon = node.attribute("lon");
    point.hasLat = !lat.empty();
    point.hasLon = !lon.empty();
    point.lat = lat.value();
    point.lon = lon.value();
    for (const pugi::xml_node& child : node.children())
        if (LocalName(child) == "name") point.name = child.child_value();
}

// The children of parent named name, and with a child name the children of those.
void AddPoints(const pugi::xml_node& parent, std::string_view name, LineCounter& lines,
               std::vector<TGpxPoint>& points) {
    for (const pugi::xml_node& child : parent.children())
        if (LocalName(child) == name) AddPoint(child, lines, points);
}

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

std::string Decimals9(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value,
                                           std::chars_format::fixed, kGpxDecimals)
                                 .ptr);
}

}  // namespace

bool ReadGpxPoints(std::FILE* file, std::vector<TGpxPoint>& points, std::string& error) {
    std::vector<char> data;
    if (!ReadAll(file, data, error)) return false;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data.data(), data.size());
    if (!parsed) {
        error = Position(data, parsed.offset) + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "gpx") {
        error = "not a GPX file: the document element is <" + std::string(root.name()) + ">";
        return false;
    }
    LineCounter lines(data);
    for (const pugi::xml_node& child : root.children()) {
        const std::string_view name = LocalName(child);
        if (name == "wpt") AddPoint(child, lines, points);
        if (name == "rte") AddPoints(child, "rtept", lines, points);
        if (name == "trk")
            for (const pugi::xml_node& segment : child.children())
                if (LocalName(segment) == "trkseg") AddPoints(segment, "trkpt", lines, points);
    }
    return true;
}

std::string GpxHeader(std::string_view creator) {
    pugi::xml_document document;
    pugi::xml_node gpx = document.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = std::string(creator).c_str();
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    gpx.append_attribute("xsi:schemaLocation") =
        "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
    // The library writes an empty element as "<gpx ... />": its start tag is that text
    // without the closing "/>".
    std::string text;
    StringWriter writer(text);
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    const std::size_t close = text.rfind("/>");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.substr(0, close) + ">\n";
}

void AppendGpxWaypoint(std::string& out, double lat, double lon, std::string_view name,
                       std::string_view description) {
    pugi::xml_document document;
    pugi::xml_node waypoint = document.append_child("wpt");
    waypoint.append_attribute("lat") = Decimals9(lat).c_str();
    waypoint.append_attribute("lon") = Decimals9(lon).c_str();
    waypoint.append_child("name").text() = std::string(name).c_str();
    waypoint.append_child("desc").text() = std::string(description).c_str();
    StringWriter writer(out);
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    out += '\n';
}
