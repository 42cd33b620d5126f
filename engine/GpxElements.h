// The elements of a GPX file that sk42batch carries from its input to its GPX output:
// as read (any GPX version, any namespace), and as written again in GPX 1.1, in the
// order its schema gives, with what GPX 1.1 has no place for moved into extensions.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

struct TXmlAttribute {
    std::string space, name, value;  // namespace URI, empty for none
    std::string prefix = {};
};

// An element as read: its namespace URI (empty for none), local name, attributes, the
// text directly inside it, its child elements, and the prefix it was written with.
struct TXmlElement {
    std::string space, name;
    std::vector<TXmlAttribute> attributes;
    std::string text;
    std::vector<TXmlElement> children;
    std::string prefix = {};
};

inline constexpr std::string_view kGpx11Namespace = "http://www.topografix.com/GPX/1/1";
inline constexpr std::string_view kGpx10Namespace = "http://www.topografix.com/GPX/1/0";

// Whether an element is one of GPX 1.1, GPX 1.0 or of no namespace, as old files write
// them.
bool IsGpxElement(const TXmlElement& element);

// The GPX elements that hold others in a document: wpt, rtept and trkpt share one kind.
enum class TGpxParent { Point, Route, Track, Segment };

// What a converted point adds to its own elements: a name where it has none (empty: no
// name), and its values as a description, after the one it has.
struct TGpxAdditions {
    std::string_view name, description;
};

// Appends elements to a GPX 1.1 element of the given kind, each where GPX 1.1 puts it:
// GPX 1.0's url and urlname become a link; an element that GPX 1.1 has no place for
// there, and the children of an extensions element, go into its extensions element.
// Returns that element, made when there is any or when extensions is true, for more.
pugi::xml_node AppendGpxChildren(pugi::xml_node parent, TGpxParent kind,
                                 const std::vector<TXmlElement>& elements, bool extensions,
                                 const TGpxAdditions& additions = {});

// An element appended as it was read, with its prefix, declaring its namespace where the
// parent's (of this namespace and prefix) does not.
void AppendXmlElement(pugi::xml_node parent, const TXmlElement& element,
                      std::string_view parentSpace, std::string_view parentPrefix = {});
