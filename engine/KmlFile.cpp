/*
 * Writes KML in pieces. KmlHeader serializes the document head and its typed schema with pugixml,
 * then cuts the text before the closing Document tag so placemarks can be streamed after it and
 * kKmlFooter closes the file. TKmlPlacemarkWriter builds one placemark template at construction,
 * with text slots for the name, each field and the coordinates. Append then fills those slots for
 * each point. The fields given to the writer should be those given to KmlHeader, since each
 * SimpleData names a schema field and points at the schema through its id.
 */
#include "KmlFile.h"

#include "Cp1251.h"
#include "XmlWriting.h"

namespace {

// Used both as the schema's name and id and, with a leading "#", as every placemark's schemaUrl.
constexpr const char* kSchemaId = "sk42batch";

// Text, and any kind the switch does not name, become KML's "string" type.
const char* KmlType(TColumnKind kind) {
    switch (kind) {
        case TColumnKind::Integer:
            return "int";
        case TColumnKind::Real:
            return "double";
        case TColumnKind::Text:
            break;
    }
    return "string";
}

}  // namespace

std::string KmlHeader(const TOutputAbout& about, const std::vector<TKmlField>& fields) {
    pugi::xml_document document;
    pugi::xml_node kml = document.append_child("kml");
    kml.append_attribute("xmlns") = "http://www.opengis.net/kml/2.2";
    pugi::xml_node body = kml.append_child("Document");
    // The file's name, which may be in the code page of an older system, read so.
    body.append_child("name").text() = XmlCharsOnly(Utf8WithCp1251Bytes(about.layer)).c_str();
    body.append_child("description").text() = XmlCharsOnly(AboutText(about)).c_str();
    pugi::xml_node schema = body.append_child("Schema");
    schema.append_attribute("name") = kSchemaId;
    schema.append_attribute("id") = kSchemaId;
    for (const TKmlField& field : fields) {
        pugi::xml_node simple = schema.append_child("SimpleField");
        simple.append_attribute("name") = field.name.c_str();
        simple.append_attribute("type") = KmlType(field.kind);
    }
    std::string text;
    AppendXml(text, document);
    // The serialized text ends with the closing Document and kml tags; cutting at the last
    // "</Document>" leaves the head open.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           text.substr(0, text.rfind("</Document>")) + "\n";
}

// The placemark's markup, and the kinds of the values in its slots after the name's.
struct TKmlPlacemarkWriter::Placemark {
    std::unique_ptr<TXmlTemplate> markup;
    std::vector<TColumnKind> kinds;
    TXmlTextEscaper escaper;
};

TKmlPlacemarkWriter::TKmlPlacemarkWriter(const std::vector<TKmlField>& fields)
    : placemark_(std::make_unique<Placemark>()) {
    pugi::xml_document document;
    pugi::xml_node placemark = document.append_child("Placemark");
    // Slots are filled in order: Part(0) precedes the name, Part(i+1) field i, and the coordinates
    // come after the last field, so two fields give parts 0 to 4.
    placemark.append_child("name").append_child(kXmlSlot);
    pugi::xml_node data = placemark.append_child("ExtendedData").append_child("SchemaData");
    data.append_attribute("schemaUrl") = (std::string("#") + kSchemaId).c_str();
    for (const TKmlField& field : fields) {
        pugi::xml_node simple = data.append_child("SimpleData");
        simple.append_attribute("name") = field.name.c_str();
        simple.append_child(kXmlSlot);
        placemark_->kinds.push_back(field.kind);
    }
    placemark.append_child("Point").append_child("coordinates").append_child(kXmlSlot);
    placemark_->markup = std::make_unique<TXmlTemplate>(placemark);
}

TKmlPlacemarkWriter::~TKmlPlacemarkWriter() = default;

// Numbers are digits, signs and points, which XML takes as they are; every other text
// is escaped by the XML library.
void TKmlPlacemarkWriter::Append(std::string& out, double lat, double lon, std::string_view name,
                                 const std::vector<TNamedValue>& values) {
    const TXmlTemplate& markup = *placemark_->markup;
    out += markup.Part(0);
    placemark_->escaper.Append(out, name);
    // Values are matched to kinds by index, so there must be no more values than constructor
    // fields.
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += markup.Part(i + 1);
        if (placemark_->kinds[i] == TColumnKind::Text)
            placemark_->escaper.Append(out, values[i].text);
        else
            out += values[i].text;
    }
    out += markup.Part(values.size() + 1);
    char text[80];
    // KML coordinates run longitude, then latitude, joined by a comma.
    char* end = AppendDecimals9(text, text + sizeof text, lon);
    *end++ = ',';
    end = AppendDecimals9(end, text + sizeof text, lat);
    out.append(text, end).append(markup.Part(values.size() + 2)).append(1, '\n');
}
