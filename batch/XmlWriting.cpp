/*
 * Prints pugixml nodes raw and without a declaration through TXmlStringWriter: TXmlTemplate splits
 * an element's text at each kXmlSlot element, and TXmlTextEscaper reuses one text node to escape
 * text.
 */
#include "XmlWriting.h"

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
    // The slot is matched by the text an empty kXmlSlot element prints as; n slots give n + 1
    // parts.
    const std::string slot = Printed(alone.append_child(kXmlSlot));
    std::size_t start = 0;
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, start)) {
        parts_.push_back(text.substr(start, at - start));
        start = at + slot.size();
    }
    parts_.push_back(text.substr(start));
}

TXmlTextEscaper::TXmlTextEscaper() : text_(document_.append_child(pugi::node_pcdata)) {}

void TXmlTextEscaper::Append(std::string& out, std::string_view text) {
    // Given a length, the text need not end in a null.
    text_.set_value(text.data(), text.size());
    TXmlStringWriter writer(out);
    text_.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
}
