/*
 * Writes KML through pugixml: KmlHeader prints a kml element holding a Document with a name and
 * description, then cuts the text before the Document's closing tag so placemarks can follow and
 * kKmlFooter closes both elements. AppendKmlPlacemark prints each Placemark from a document of its
 * own.
 */
#include "KmlFile.h"

#include "XmlWriting.h"

std::string KmlHeader(std::string_view creator, std::string_view shift) {
    pugi::xml_document document;
    pugi::xml_node kml = document.append_child("kml");
    kml.append_attribute("xmlns") = "http://www.opengis.net/kml/2.2";
    pugi::xml_node body = kml.append_child("Document");
    body.append_child("name").text() = std::string(creator).c_str();
    body.append_child("description").text() = ("Points converted by " + std::string(creator) +
                                               "; SK-42 to WGS84 shift " + std::string(shift))
                                                  .c_str();
    std::string text;
    AppendXml(text, document);
    // The last closing Document tag is the document's own; the cut leaves it open for the
    // placemarks.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           text.substr(0, text.rfind("</Document>")) + "\n";
}

void AppendKmlPlacemark(std::string& out, double lat, double lon, std::string_view name,
                        const std::vector<TNamedValue>& values) {
    pugi::xml_document document;
    pugi::xml_node placemark = document.append_child("Placemark");
    placemark.append_child("name").text() = std::string(name).c_str();
    pugi::xml_node extended = placemark.append_child("ExtendedData");
    // Each value becomes a Data element whose name attribute holds the value's name, with its text
    // in a value child.
    for (const TNamedValue& value : values) {
        pugi::xml_node data = extended.append_child("Data");
        data.append_attribute("name") = std::string(value.name).c_str();
        data.append_child("value").text() = std::string(value.text).c_str();
    }
    // KML lists longitude first, then latitude, joined by a comma without altitude.
    placemark.append_child("Point").append_child("coordinates").text() =
        (XmlDecimals9(lon) + "," + XmlDecimals9(lat)).c_str();
    AppendXml(out, document);
}
