// What the GPX and KML writers share: pugixml's output into a string, and positions with
// nine decimals (about 0.1 mm), as GPS software reads them.
#pragma once

#include <charconv>
#include <pugixml.hpp>
#include <string>

class TXmlStringWriter : public pugi::xml_writer {
  public:
    explicit TXmlStringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

inline std::string XmlDecimals9(double value) {
    char text[64];
    return std::string(
        text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 9).ptr);
}

// An element written without indentation or declaration, and its line end.
inline void AppendXml(std::string& out, const pugi::xml_node& node) {
    TXmlStringWriter writer(out);
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
    out += '\n';
}
