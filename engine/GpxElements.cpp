/*
 * Writes elements read from any GPX version as children of a GPX 1.1 element, in the order its
 * schema gives. ChildOrder lists the allowed children for each kind, and RankOf turns a name into
 * its position there. AppendGpxChildren splits the elements into those with a place and those
 * moved into extensions, and turns url and urlname into a link. It also adds a point's name and
 * description, stable-sorts by rank and then writes. AppendXmlElement writes an element tree as
 * read, declaring a namespace only where it differs from the parent's.
 */
#include "GpxElements.h"

#include <algorithm>
#include <array>

namespace {

// The xml prefix is bound to this namespace and is never declared, so attributes in it are written
// as "xml:" plus their name.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

// The children GPX 1.1 gives each kind of element, in the order of its schema (the
// points, routes' route points and tracks' segments aside).
const std::vector<std::string_view>& ChildOrder(TGpxParent kind) {
    // Indexed in TGpxParent's order: Point, Route, Track, Segment. Routes and tracks share one
    // list.
    static const std::array<std::vector<std::string_view>, 4> kOrders = {{
        {"ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link", "sym",
         "type", "fix", "sat", "hdop", "vdop", "pdop", "ageofdgpsdata", "dgpsid", "extensions"},
        {"name", "cmt", "desc", "src", "link", "number", "type", "extensions"},
        {"name", "cmt", "desc", "src", "link", "number", "type", "extensions"},
        {"extensions"},
    }};
    return kOrders[static_cast<std::size_t>(kind)];
}

// Returns the list's length for a name that has no place. For Point, "name" gives 4 and "foo"
// gives 19.
std::size_t RankOf(TGpxParent kind, std::string_view name) {
    const auto& order = ChildOrder(kind);
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A GPX element as GPX 1.1 writes it, with its GPX children.
void AppendAsGpx11(pugi::xml_node parent, const TXmlElement& element) {
    // Only the element and its direct GPX children move to the 1.1 namespace; deeper descendants
    // keep their own.
    TXmlElement copy = element;
    copy.space = kGpx11Namespace;
    for (TXmlElement& child : copy.children)
        if (IsGpxElement(child)) child.space = kGpx11Namespace;
    AppendXmlElement(parent, copy, kGpx11Namespace);
}

// A GPX 1.0 url and urlname as a GPX 1.1 link.
TXmlElement LinkOf(const TXmlElement& url, const TXmlElement* urlName) {
    // href carries no namespace, and urlname's text becomes the link's text child.
    TXmlElement link{std::string(kGpx11Namespace), "link", {{"", "href", url.text}}, "", {}};
    if (urlName)
        link.children.push_back({std::string(kGpx11Namespace), "text", {}, urlName->text, {}});
    return link;
}

}  // namespace

bool IsGpxElement(const TXmlElement& element) {
    return element.space.empty() || element.space == kGpx11Namespace ||
           element.space == kGpx10Namespace;
}

pugi::xml_node AppendGpxChildren(pugi::xml_node parent, TGpxParent kind,
                                 const std::vector<TXmlElement>& elements, bool extensions,
                                 const TGpxAdditions& additions) {
    const std::size_t none = ChildOrder(kind).size();
    std::vector<const TXmlElement*> placed, moved;
    const TXmlElement *url = nullptr, *urlName = nullptr, *name = nullptr, *desc = nullptr;
    for (const TXmlElement& element : elements) {
        const bool gpx = IsGpxElement(element);
        // A GPX extensions element is unwrapped, so its children join the single extensions
        // element written below.
        if (gpx && element.name == "extensions") {
            for (const TXmlElement& child : element.children) moved.push_back(&child);
        } else if (gpx && element.name == "url" && !url) {
            url = &element;
        } else if (gpx && element.name == "urlname" && !urlName) {
            urlName = &element;
        } else if (gpx && RankOf(kind, element.name) < none) {
            if (element.name == "name") name = &element;
            if (element.name == "desc") desc = &element;
            placed.push_back(&element);
        } else {
            moved.push_back(&element);
        }
    }
    if (urlName && !url) moved.push_back(urlName);  // a link needs its address
    // link outlives placed's last use, so the pointer pushed next stays valid.
    const TXmlElement link = url ? LinkOf(*url, urlName) : TXmlElement();
    if (url) placed.push_back(&link);
    TXmlElement addedName{std::string(kGpx11Namespace), "name", {}, std::string(additions.name), {}};
    if (!name && !additions.name.empty()) placed.push_back(&addedName);
    TXmlElement description{std::string(kGpx11Namespace), "desc", {}, "", {}};
    // The new description is the existing desc text, a newline, then the additions; for example
    // "camp" becomes "camp\n" plus the values. It takes the old desc's slot in placed.
    if (!additions.description.empty()) {
        description.text = desc ? desc->text + "\n" : "";
        description.text += additions.description;
        if (desc) *std::find(placed.begin(), placed.end(), desc) = &description;
        else placed.push_back(&description);
    }
    // A stable sort keeps repeated elements of one name in the order they were read.
    std::stable_sort(placed.begin(), placed.end(), [kind](const auto* a, const auto* b) {
        return RankOf(kind, a->name) < RankOf(kind, b->name);
    });
    const std::size_t extensionsRank = RankOf(kind, "extensions");
    pugi::xml_node extensionsNode;
    const auto appendExtensions = [&] {
        // The extensions element is made at most once, and only when asked for or when something
        // was moved.
        if (extensionsNode || !(extensions || !moved.empty())) return;
        extensionsNode = parent.append_child("extensions");
        for (const TXmlElement* element : moved)
            AppendXmlElement(extensionsNode, *element, kGpx11Namespace);
    };
    for (const TXmlElement* element : placed) {
        if (RankOf(kind, element->name) > extensionsRank) appendExtensions();
        AppendAsGpx11(parent, *element);
    }
    appendExtensions();
    // Without extensions, this is an empty node, which tests false.
    return extensionsNode;
}

void AppendXmlElement(pugi::xml_node parent, const TXmlElement& element,
                      std::string_view parentSpace, std::string_view parentPrefix) {
    const std::string& prefix = element.prefix;
    pugi::xml_node node =
        parent.append_child((prefix.empty() ? element.name : prefix + ":" + element.name).c_str());
    // For example, a child in its parent's namespace and prefix gets no declaration. The default
    // empty parentPrefix makes a prefixed top element declare its prefix.
    if (element.space != parentSpace || prefix != parentPrefix)
        node.append_attribute((prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix).c_str()) =
            element.space.c_str();
    for (const TXmlAttribute& attribute : element.attributes) {
        std::string name = attribute.name;
        if (attribute.space == kXmlNamespace) {
            name = "xml:" + name;
        } else if (!attribute.space.empty()) {
            const std::string& own = attribute.prefix;
            // A prefixed attribute declares its own prefix, unless the element already binds that
            // prefix to the same namespace.
            if (own != prefix || attribute.space != element.space)
                node.append_attribute(("xmlns:" + own).c_str()) = attribute.space.c_str();
            name = own + ":" + name;
        }
        node.append_attribute(name.c_str()) = attribute.value.c_str();
    }
    // The blanks that indent child elements are no text of the element.
    if (element.children.empty() || !IsBlank(element.text))
        node.append_child(pugi::node_pcdata).set_value(element.text.c_str());
    for (const TXmlElement& child : element.children)
        AppendXmlElement(node, child, element.space, prefix);
}
