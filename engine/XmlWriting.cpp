#include "XmlWriting.h"

#include <algorithm>

namespace {

std::string Printed(const pugi::xml_node& node) {
    std::string text;
    TXmlStringWriter writer(text);
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
    return text;
}

}  // namespace

TXmlTemplate::TXmlTemplate(const pugi::xml_node& element) {
    const std::string text = Printed(element);
    pugi::xml_document alone;
    const std::string slot = Printed(alone.append_child(kXmlSlot));
    std::size_t start = 0;
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, start)) {
        parts_.push_back(text.substr(start, at - start));
        start = at + slot.size();
    }
    parts_.push_back(text.substr(start));
}

TXmlTextEscaper::TXmlTextEscaper() : text_(document_.append_child(pugi::node_pcdata)) {}

// A text with none of the characters that pugixml escapes in an element's text (&, <, >
// and the control characters but tab and line ends) is what pugixml would write.
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r';
}

// U+FFFE or U+FFFF at i.
bool IsNonCharacter(std::string_view text, std::size_t i) {
    return text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
           (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
}

}  // namespace

std::string XmlCharsOnly(std::string_view text) {
    std::string carried;
    carried.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsControl(text[i])) {
            carried += kReplacement;
        } else if (IsNonCharacter(text, i)) {
            carried += kReplacement;
            i += 2;
        } else {
            carried += text[i];
        }
    }
    return carried;
}

void TXmlTextEscaper::Append(std::string& out, std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](char c) {
            return c == '&' || c == '<' || c == '>' || IsControl(c) || c == '\xEF';
        })) {
        out.append(text);
        return;
    }
    const std::string carried = XmlCharsOnly(text);
    text_.set_value(carried.data(), carried.size());
    TXmlStringWriter writer(out);
    text_.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
}
