/*
 * Cleans texts for XML and writes them through pugixml. XmlCharsOnly replaces invalid UTF-8 bytes
 * and characters XML 1.0 excludes with U+FFFD. TXmlTextEscaper::Append skips pugixml when a text
 * needs no change. Otherwise it prints the cleaned text through one reused pcdata node.
 * TXmlTemplate prints an element once and cuts its text at each empty slot element.
 */
#include "XmlWriting.h"

#include <algorithm>

#include "Cp1251.h"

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
    // The slot is printed with the same flags as the element, so its text is the same form pugixml
    // wrote inside the element.
    const std::string slot = Printed(alone.append_child(kXmlSlot));
    std::size_t start = 0;
    // An element with two slots gives three parts. A slot at the very start or end gives an empty
    // part.
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, start)) {
        parts_.push_back(text.substr(start, at - start));
        start = at + slot.size();
    }
    parts_.push_back(text.substr(start));
}

// The single pcdata node is reset by each Append instead of being made anew.
TXmlTextEscaper::TXmlTextEscaper() : text_(document_.append_child(pugi::node_pcdata)) {}

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The characters XML 1.0 carries: tab, the line ends, and from the space on, less the
// surrogates (which valid UTF-8 cannot hold) and U+FFFE and U+FFFF.
bool XmlCarries(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Whether text is valid UTF-8 of characters XML carries, none of which pugixml escapes.
bool WrittenAsItIs(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '&' || c == '<' || c == '>') return false;
        char32_t codePoint;
        const std::size_t length = Utf8SequenceAt(text, i, codePoint);
        if (length == 0 || !XmlCarries(codePoint)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string XmlCharsOnly(std::string_view text) {
    std::string carried;
    carried.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint;
        const std::size_t length = Utf8SequenceAt(text, i, codePoint);
        // An invalid byte is replaced on its own and the scan moves on by one byte, so "a\xFFb"
        // becomes "a", U+FFFD, "b".
        if (length == 0 || !XmlCarries(codePoint))
            carried += kReplacement;
        else
            carried.append(text.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    return carried;
}

void TXmlTextEscaper::Append(std::string& out, std::string_view text) {
    // Most texts are plain, and for them no node is set or printed.
    if (WrittenAsItIs(text)) {
        out.append(text);
        return;
    }
    const std::string carried = XmlCharsOnly(text);
    text_.set_value(carried.data(), carried.size());
    TXmlStringWriter writer(out);
    text_.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
}
