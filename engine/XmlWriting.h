// What the GPX and KML writers share: pugixml's output into a string, positions with
// nine decimals (about 0.1 mm), as GPS software reads them, and elements written again
// and again with other texts.
#pragma once

#include <charconv>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class TXmlStringWriter : public pugi::xml_writer {
  public:
    explicit TXmlStringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

// Writes value into [first, last) and returns the end of what it wrote; 40 characters
// hold any coordinate.
inline char* AppendDecimals9(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed, 9).ptr;
}

inline std::string XmlDecimals9(double value) {
    char text[64];
    return std::string(text, AppendDecimals9(text, text + sizeof text, value));
}

// An element written without indentation or declaration, and its line end.
inline void AppendXml(std::string& out, const pugi::xml_node& node) {
    TXmlStringWriter writer(out);
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
    out += '\n';
}

// The name of the empty elements that mark a template's slots.
inline constexpr const char* kXmlSlot = "slot";

// An element that is written once per point with other texts in the same places:
// pugixml writes it once, with an empty kXmlSlot element in each place, and the text is
// cut there. Every "<" of a name or text is escaped in what pugixml writes, so the
// slots' tags are found nowhere else.
class TXmlTemplate {
  public:
    explicit TXmlTemplate(const pugi::xml_node& element);

    std::size_t Slots() const { return parts_.size() - 1; }
    // The fixed text before slot i; Part(Slots()) is the text after the last one.
    const std::string& Part(std::size_t i) const { return parts_[i]; }

  private:
    std::vector<std::string> parts_;
};

// The one cleaning of every text that enters an XML file (GPX, KML, and the cells of
// XLSX and ODS workbooks): every character that XML 1.0 cannot carry (the control
// characters but tab, line feed and carriage return; U+FFFE and U+FFFF) and every byte
// that is not part of valid UTF-8 replaced by U+FFFD, so that the file stays well-formed
// valid UTF-8 for every reader.
std::string XmlCharsOnly(std::string_view text);

// A text as pugixml escapes an element's text, XmlCharsOnly first.
class TXmlTextEscaper {
  public:
    TXmlTextEscaper();
    void Append(std::string& out, std::string_view text);

  private:
    pugi::xml_document document_;
    pugi::xml_node text_;
};
