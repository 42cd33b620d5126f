#include "GpxFile.h"

#include <expat.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

#include "Cp1251.h"
#include "XmlWriting.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The parser gives a namespaced name as its namespace, this separator and its local name,
// and then the separator and its prefix when it has one.
constexpr XML_Char kNamespaceSeparator = ' ';

// An element's or attribute's namespace, local name and prefix, as the parser gives them.
TXmlElement ElementNamed(std::string_view name) {
    TXmlElement element;
    const std::size_t first = name.find(kNamespaceSeparator);
    if (first == std::string_view::npos) {
        element.name = name;
        return element;
    }
    element.space = name.substr(0, first);
    const std::string_view rest = name.substr(first + 1);
    const std::size_t second = rest.find(kNamespaceSeparator);
    element.name = rest.substr(0, second);
    if (second != std::string_view::npos) element.prefix = rest.substr(second + 1);
    return element;
}

// An element's local name when it is an element of GPX 1.1 or 1.0, or of no namespace as
// old files write them; empty for an element of any other namespace.
std::string GpxName(const TXmlElement& element) {
    return IsGpxElement(element) ? element.name : std::string();
}

// The elements that are points, by their path from the document element.
bool IsPointPath(const std::vector<std::string>& path) {
    using Path = std::vector<std::string>;
    static const Path kWaypoint{"gpx", "wpt"}, kRoutePoint{"gpx", "rte", "rtept"},
        kTrackPoint{"gpx", "trk", "trkseg", "trkpt"};
    return path == kWaypoint || path == kRoutePoint || path == kTrackPoint;
}

// Russian GPS software writes windows-1251, which the parser does not know by itself.
int Cp1251Encoding(void*, const XML_Char* name, XML_Encoding* info) {
    if (!SameIgnoringCase(name, "windows-1251") && !SameIgnoringCase(name, "cp1251"))
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = CodePointOfCp1251(static_cast<unsigned char>(byte));
        info->map[byte] = codePoint == 0 && byte != 0 ? -1 : static_cast<int>(codePoint);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

TXmlElement ElementRead(std::string_view name, const XML_Char** attributes) {
    TXmlElement element = ElementNamed(name);
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
        const TXmlElement named = ElementNamed(attribute[0]);
        element.attributes.push_back({named.space, named.name, attribute[1], named.prefix});
    }
    return element;
}

// The routes, tracks and segments, by their path from the document element.
std::optional<TGpxParent> ContainerOf(const std::vector<std::string>& path) {
    using Path = std::vector<std::string>;
    static const Path kRoute{"gpx", "rte"}, kTrack{"gpx", "trk"}, kSegment{"gpx", "trk", "trkseg"};
    if (path == kRoute) return TGpxParent::Route;
    if (path == kTrack) return TGpxParent::Track;
    if (path == kSegment) return TGpxParent::Segment;
    return std::nullopt;
}

TGpxItemKind PointKind(std::string_view name) {
    return name == "wpt"     ? TGpxItemKind::Waypoint
           : name == "rtept" ? TGpxItemKind::RoutePoint
                             : TGpxItemKind::TrackPoint;
}

std::string Printed(const pugi::xml_node& node) {
    std::string text;
    AppendXml(text, node);
    text.pop_back();
    return text;
}

// A route, track or segment: as GPX 1.1 writes it, the text up to where its points or
// segments go, and from there to its end.
std::array<std::string, 2> ContainerMarkup(TGpxParent kind, std::string_view name,
                                           const std::vector<TXmlElement>& before,
                                           const std::vector<TXmlElement>& after) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child(std::string(name).c_str());
    AppendGpxChildren(element, kind, before, false);
    element.append_child(kXmlSlot);
    AppendGpxChildren(element, kind, after, false);
    const TXmlTemplate markup(element);
    return {markup.Part(0), markup.Part(1)};
}

}  // namespace

struct TGpxReader::State {
    // A route, track or segment being read: its elements until its first point or
    // segment has been written out (opened), and those after it.
    struct Container {
        TGpxParent kind;
        std::string name;
        std::size_t depth;  // of its path
        std::vector<TXmlElement> elements;
        bool opened = false;
    };
    // Who takes an element read whole: the point, the innermost container, or the file.
    enum class Owner { Point, Container, File };

    TByteSource* source;
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    std::vector<std::string> path;  // GPX local names from the document element down
    std::size_t pointDepth = 0;     // the path's length inside a point, else 0
    TGpxPoint point;
    std::vector<Container> containers;
    std::vector<TXmlElement> reading;  // an element read whole, and those open inside it
    Owner owner = Owner::Point;
    std::string lead;  // markup for the next item
    std::vector<TGpxPoint>* points = nullptr;
    bool ended = false;
    std::string error;
    unsigned long long bytesRead = 0;

    void Start(std::string_view name, const XML_Char** attributes) {
        const TXmlElement named = ElementNamed(name);
        const std::string local = GpxName(named);
        if (path.empty() && local != "gpx") {
            error = "not a GPX file: the document element is <" + named.name + ">";
            XML_StopParser(parser, XML_FALSE);
            return;
        }
        path.emplace_back(local);
        if (!reading.empty()) {
            reading.push_back(ElementRead(name, attributes));
        } else if (pointDepth == 0 && IsPointPath(path)) {
            StartPoint(local, attributes);
        } else if (pointDepth != 0) {
            StartReading(Owner::Point, name, attributes);
        } else if (const std::optional<TGpxParent> kind = ContainerOf(path)) {
            OpenContainers();
            containers.push_back({*kind, std::string(local), path.size(), {}});
        } else if (!containers.empty() && path.size() == containers.back().depth + 1) {
            StartReading(Owner::Container, name, attributes);
        } else if (path.size() == 2 && local != "metadata") {
            StartReading(Owner::File, name, attributes);
        }
    }

    void StartReading(Owner whose, std::string_view name, const XML_Char** attributes) {
        owner = whose;
        reading.push_back(ElementRead(name, attributes));
    }

    void StartPoint(std::string_view local, const XML_Char** attributes) {
        OpenContainers();
        pointDepth = path.size();
        point = TGpxPoint();
        point.kind = PointKind(local);
        point.line = static_cast<long long>(XML_GetCurrentLineNumber(parser));
        for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
            const std::string_view key = attribute[0];
            if (key == "lat") {
                point.hasLat = true;
                point.lat = attribute[1];
            } else if (key == "lon") {
                point.hasLon = true;
                point.lon = attribute[1];
            }
        }
    }

    // The containers around a point or segment that starts, written out up to it.
    void OpenContainers() {
        for (Container& container : containers) {
            if (container.opened) continue;
            lead += ContainerMarkup(container.kind, container.name, container.elements, {})[0];
            container.elements.clear();
            container.opened = true;
        }
    }

    void End() {
        if (path.empty()) return;  // the end of a document element that was refused
        if (!reading.empty()) {
            EndReading();
        } else if (path.size() == pointDepth) {
            for (const TXmlElement& element : point.elements)
                if (IsGpxElement(element) && element.name == "name") point.name = element.text;
            point.lead = std::move(lead);
            lead.clear();
            points->push_back(std::move(point));
            pointDepth = 0;
        } else if (!containers.empty() && path.size() == containers.back().depth) {
            const Container& container = containers.back();
            const auto markup =
                ContainerMarkup(container.kind, container.name,
                                container.opened ? std::vector<TXmlElement>() : container.elements,
                                container.opened ? container.elements : std::vector<TXmlElement>());
            lead += container.opened ? markup[1] : markup[0] + markup[1];
            containers.pop_back();
        }
        path.pop_back();
    }

    void EndReading() {
        TXmlElement element = std::move(reading.back());
        reading.pop_back();
        if (!reading.empty()) {
            reading.back().children.push_back(std::move(element));
        } else if (owner == Owner::Point) {
            point.elements.push_back(std::move(element));
        } else if (owner == Owner::Container) {
            containers.back().elements.push_back(std::move(element));
        } else {
            // The file's extensions, or an element of another namespace that GPX 1.0
            // allows here, in the extensions of GPX 1.1.
            pugi::xml_document document;
            pugi::xml_node extensions = document.append_child("extensions");
            for (const TXmlElement& child :
                 IsGpxElement(element) ? element.children : std::vector<TXmlElement>{element})
                AppendXmlElement(extensions, child, kGpx11Namespace);
            lead += Printed(extensions);
        }
    }

    void Text(std::string_view text) {
        if (!reading.empty()) reading.back().text.append(text);
    }

    // The end of the file, which closes what is left open.
    void Finish() {
        if (lead.empty()) return;
        TGpxPoint end;
        end.kind = TGpxItemKind::End;
        end.line = static_cast<long long>(XML_GetCurrentLineNumber(parser));
        end.lead = std::move(lead);
        lead.clear();
        points->push_back(std::move(end));
    }

    // "line 3, column 7: mismatched tag"
    std::string ParserError() const {
        return "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
               std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " +
               XML_ErrorString(XML_GetErrorCode(parser));
    }
};

TGpxReader::TGpxReader(TByteSource& source) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.source = &source;
    XML_SetUserData(state.parser, &state);
    // The prefixes too, which the output keeps: GPS software knows extensions by them.
    XML_SetReturnNSTriplet(state.parser, XML_TRUE);
    XML_SetUnknownEncodingHandler(state.parser, Cp1251Encoding, nullptr);
    XML_SetElementHandler(
        state.parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            static_cast<State*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->End(); });
    XML_SetCharacterDataHandler(state.parser, [](void* data, const XML_Char* text, int length) {
        static_cast<State*>(data)->Text({text, static_cast<std::size_t>(length)});
    });
}

TGpxReader::~TGpxReader() { XML_ParserFree(state_->parser); }

bool TGpxReader::Next(std::vector<TGpxPoint>& points) {
    State& state = *state_;
    if (state.ended || !state.error.empty()) return false;
    char block[kBlockSize];
    const std::size_t got = state.source->Read(block, sizeof block);
    if (!state.source->Error().empty()) {
        state.error = state.source->Error();
        return false;
    }
    state.bytesRead += got;
    state.ended = got == 0;
    state.points = &points;
    if (XML_Parse(state.parser, block, static_cast<int>(got), state.ended) == XML_STATUS_ERROR) {
        if (state.error.empty()) state.error = state.ParserError();
        return false;
    }
    if (state.ended) state.Finish();
    return true;
}

const std::string& TGpxReader::Error() const { return state_->error; }

unsigned long long TGpxReader::BytesRead() const { return state_->bytesRead; }

std::string GpxHeader(const TOutputAbout& about) {
    pugi::xml_document document;
    pugi::xml_node gpx = document.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = XmlCharsOnly(about.creator).c_str();
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    gpx.append_attribute("xsi:schemaLocation") =
        "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
    gpx.append_child("metadata").append_child("desc").text() =
        XmlCharsOnly(AboutText(about)).c_str();
    std::string text;
    AppendXml(text, document);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.substr(0, text.rfind("</gpx>")) +
           "\n";
}

namespace {

// The schema's longitudes run from -180 up to but not including 180: the antimeridian, or
// a longitude that rounds to it, is -180.
std::string GpxLongitude(double lon) {
    const std::string text = XmlDecimals9(lon);
    return text == "180.000000000" ? "-" + text : text;
}

}  // namespace

void AppendGpxPoint(std::string& out, const TGpxPoint* input, double lat, double lon,
                    const TGpxAdditions& additions, const std::vector<TNamedValue>& values) {
    static const std::vector<TXmlElement> kNone;
    static constexpr const char* kPointNames[] = {"wpt", "rtept", "trkpt"};
    pugi::xml_document document;
    pugi::xml_node element = document.append_child(
        kPointNames[static_cast<int>(input ? input->kind : TGpxItemKind::Waypoint)]);
    element.append_attribute("lat") = XmlDecimals9(lat).c_str();
    element.append_attribute("lon") = GpxLongitude(lon).c_str();
    const std::string name = XmlCharsOnly(additions.name);
    const std::string description = XmlCharsOnly(additions.description);
    const TGpxAdditions carried{name, description};
    pugi::xml_node extensions = AppendGpxChildren(element, TGpxParent::Point,
                                                  input ? input->elements : kNone, true, carried);
    const std::string space(kGpxExtensionNamespace);
    for (const TNamedValue& value : values) {
        pugi::xml_node element = extensions.append_child(std::string(value.name).c_str());
        element.append_attribute("xmlns") = space.c_str();
        element.text() = XmlCharsOnly(value.text).c_str();
    }
    AppendXml(out, document);
}
