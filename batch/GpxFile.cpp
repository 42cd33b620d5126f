/*
 * Streams the points of a GPX document through an expat parser that processes namespaces, and
 * builds GPX 1.1 output text with pugixml. TGpxReader's State receives the parser's start, end and
 * character callbacks. It keeps the path of local names from the document element down, opens a
 * point when that path is a waypoint, route point or track point, gathers its lat, lon and name,
 * and appends it to the caller's vector when the point's element ends. Each Next feeds one block
 * of the file, and a last empty block closes the document. GpxHeader and AppendGpxWaypoint print
 * small pugixml documents whose text is cut or appended, so output goes header, waypoints, footer.
 */
#include "GpxFile.h"

#include <expat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "Cp1251.h"
#include "XmlWriting.h"

namespace {

// Each Next reads at most this many bytes (64 KiB) into a buffer on its stack.
constexpr std::size_t kBlockSize = 1 << 16;

// The parser gives a namespaced name as its namespace, this separator and its local name.
constexpr XML_Char kNamespaceSeparator = ' ';
// Only these two namespace texts count as GPX; GpxName compares the part before the separator with
// each.
constexpr std::string_view kGpxNamespaces[] = {"http://www.topografix.com/GPX/1/1",
                                               "http://www.topografix.com/GPX/1/0"};

// An element's local name when it is an element of GPX 1.1 or 1.0, or of no namespace as
// old files write them; empty for an element of any other namespace.
std::string_view GpxName(std::string_view name) {
    // The last space splits a reported name into its namespace and local name; a name with no
    // space had no namespace and is returned whole.
    const std::size_t separator = name.rfind(kNamespaceSeparator);
    if (separator == std::string_view::npos) return name;
    const std::string_view space = name.substr(0, separator);
    for (std::string_view gpx : kGpxNamespaces)
        if (space == gpx) return name.substr(separator + 1);
    // An element of a foreign namespace gets an empty local name, which matches no point path and
    // no name, so its subtree is skipped while the path still tracks its depth.
    return {};
}

// The elements that are points, by their path from the document element.
bool IsPointPath(const std::vector<std::string>& path) {
    using Path = std::vector<std::string>;
    // Built once; whole paths are compared, so a wpt nested deeper, or one under a foreign element
    // (empty name), is no point.
    static const Path kWaypoint{"gpx", "wpt"}, kRoutePoint{"gpx", "rte", "rtept"},
        kTrackPoint{"gpx", "trk", "trkseg", "trkpt"};
    return path == kWaypoint || path == kRoutePoint || path == kTrackPoint;
}

// Russian GPS software writes windows-1251, which the parser does not know by itself.
int Cp1251Encoding(void*, const XML_Char* name, XML_Encoding* info) {
    // An error for any other encoding name lets expat refuse the document as of unknown encoding.
    if (!SameIgnoringCase(name, "windows-1251") && !SameIgnoringCase(name, "cp1251"))
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = CodePointOfCp1251(static_cast<unsigned char>(byte));
        // A nonzero byte whose code point comes back 0 is marked -1, which expat takes as an
        // invalid byte; every other byte maps to one code point.
        info->map[byte] = codePoint == 0 && byte != 0 ? -1 : static_cast<int>(codePoint);
    }
    // No conversion function is needed, since no map entry marks a multi-byte sequence.
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

// All that the callbacks share, reached through the parser's user data; it sits behind a
// unique_ptr so its address stays fixed while the parser holds it.
struct TGpxReader::State {
    std::FILE* file;
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    std::vector<std::string> path;  // local names from the document element down
    std::size_t pointDepth = 0;     // the path's length inside a point, else 0
    bool inName = false;
    TGpxPoint point;
    // Set by each Next before parsing, since points are completed only inside that call's
    // XML_Parse.
    std::vector<TGpxPoint>* points = nullptr;
    // Set once the final empty block has gone to the parser; later Next calls return false.
    bool ended = false;
    std::string error;
    unsigned long long bytesRead = 0;

    void Start(std::string_view name, const XML_Char** attributes) {
        const std::string_view local = GpxName(name);
        // Only the document element is checked: its local part goes into the reason, and stopping
        // the parser makes the pending XML_Parse fail, so Next returns false with this reason.
        if (path.empty() && local != "gpx") {
            error = "not a GPX file: the document element is <" +
                    std::string(name.substr(name.rfind(kNamespaceSeparator) + 1)) + ">";
            XML_StopParser(parser, XML_FALSE);
            return;
        }
        path.emplace_back(local);
        // While pointDepth is set, no nested point is opened.
        if (pointDepth == 0 && IsPointPath(path)) {
            pointDepth = path.size();
            point = TGpxPoint();
            // Read while the start tag is reported, so it is the line where the point's element
            // begins.
            point.line = static_cast<long long>(XML_GetCurrentLineNumber(parser));
            // Attributes come as a null-terminated array of name and value pairs; hasLat and
            // hasLon tell a missing attribute from an empty one.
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
        } else if (pointDepth != 0 && path.size() == pointDepth + 1 && local == "name") {
            inName = true;
            point.name.clear();
        }
    }

    void End() {
        if (path.empty()) return;  // the end of a document element that was refused
        // Closing any direct child of the point ends the name text.
        if (path.size() == pointDepth + 1) inName = false;
        // The point's own element ends here: the point is moved into this call's vector, and the
        // next point can open.
        if (path.size() == pointDepth) {
            points->push_back(std::move(point));
            pointDepth = 0;
        }
        path.pop_back();
    }

    // "line 3, column 7: mismatched tag"
    std::string ParserError() const {
        // expat counts lines from 1 but columns from 0, so the column is raised by one.
        return "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
               std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " +
               XML_ErrorString(XML_GetErrorCode(parser));
    }
};

// The handlers are lambdas without captures, so they convert to the C function pointers expat
// takes; each casts the user data back to State.
TGpxReader::TGpxReader(std::FILE* file) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.file = file;
    XML_SetUserData(state.parser, &state);
    XML_SetUnknownEncodingHandler(state.parser, Cp1251Encoding, nullptr);
    XML_SetElementHandler(
        state.parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            static_cast<State*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->End(); });
    // One text may arrive in several pieces, so it is appended, never assigned.
    XML_SetCharacterDataHandler(state.parser, [](void* data, const XML_Char* text, int length) {
        auto& state = *static_cast<State*>(data);
        if (state.inName) state.point.name.append(text, static_cast<std::size_t>(length));
    });
}

TGpxReader::~TGpxReader() { XML_ParserFree(state_->parser); }

// True when the block was parsed and more may follow; false after the end, or on a read or parse
// failure, with Error empty only in the first case.
bool TGpxReader::Next(std::vector<TGpxPoint>& points) {
    State& state = *state_;
    if (state.ended || !state.error.empty()) return false;
    char block[kBlockSize];
    const std::size_t got = std::fread(block, 1, sizeof block, state.file);
    if (std::ferror(state.file)) {
        state.error = std::strerror(errno);
        return false;
    }
    state.bytesRead += got;
    // A zero-byte read marks the last block, which tells XML_Parse the document is final, so an
    // unclosed document fails here.
    state.ended = got == 0;
    state.points = &points;
    if (XML_Parse(state.parser, block, static_cast<int>(got), state.ended) == XML_STATUS_ERROR) {
        // A reason already set by Start is kept over the parser's own.
        if (state.error.empty()) state.error = state.ParserError();
        return false;
    }
    return true;
}

const std::string& TGpxReader::Error() const { return state_->error; }

unsigned long long TGpxReader::BytesRead() const { return state_->bytesRead; }

// Prints a whole gpx element with its namespaces and metadata, then cuts its text before the
// closing tag, so waypoints can follow and kGpxFooter closes it.
std::string GpxHeader(std::string_view creator, std::string_view shift) {
    pugi::xml_document document;
    pugi::xml_node gpx = document.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    // pugixml copies the strings it is given, so the temporaries' c_str suffices.
    gpx.append_attribute("creator") = std::string(creator).c_str();
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    gpx.append_attribute(("xmlns:" + std::string(kGpxExtensionPrefix)).c_str()) =
        std::string(kGpxExtensionNamespace).c_str();
    gpx.append_attribute("xsi:schemaLocation") =
        "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
    gpx.append_child("metadata").append_child("desc").text() =
        ("Points converted by " + std::string(creator) + "; SK-42 to WGS84 shift " +
         std::string(shift))
            .c_str();
    std::string text;
    AppendXml(text, document);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.substr(0, text.rfind("</gpx>")) +
           "\n";
}

// Each wpt is printed from a document of its own; each value becomes an element under extensions,
// named by the prefix and the value's name.
void AppendGpxWaypoint(std::string& out, double lat, double lon, std::string_view name,
                       std::string_view description, const std::vector<TNamedValue>& values) {
    pugi::xml_document document;
    pugi::xml_node waypoint = document.append_child("wpt");
    waypoint.append_attribute("lat") = XmlDecimals9(lat).c_str();
    waypoint.append_attribute("lon") = XmlDecimals9(lon).c_str();
    waypoint.append_child("name").text() = std::string(name).c_str();
    waypoint.append_child("desc").text() = std::string(description).c_str();
    pugi::xml_node extensions = waypoint.append_child("extensions");
    const std::string prefix = std::string(kGpxExtensionPrefix) + ':';
    for (const TNamedValue& value : values)
        extensions.append_child((prefix + std::string(value.name)).c_str()).text() =
            std::string(value.text).c_str();
    AppendXml(out, document);
}
