#pragma once
// The XML of the route files of the simulators, read with expat into a tree of elements
// with their attributes, text and line numbers. Only what route files need: UTF-8 text,
// the five predefined entities and character references. A document that declares an
// entity is refused, so no other entity is ever expanded. Anything that is not
// well-formed is an ExchangeError naming the file and the line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelin {

struct XmlElement {
    std::string name;  // as written, with any namespace prefix
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the character data directly inside, concatenated, references resolved
    int line = 0;      // line of the start tag, from 1

    // The name without a namespace prefix ("gpx:rte" gives "rte").
    std::string_view localName() const;
    std::optional<std::string> attribute(std::string_view attributeName) const;
    // The first child of that local name, or null.
    const XmlElement* child(std::string_view childLocalName) const;
    std::vector<const XmlElement*> childrenNamed(std::string_view childLocalName) const;
};

// Elements nest at most this deep.
constexpr int kMaxXmlDepth = 256;
// A document holds at most this many elements (a GPS track of 10 MB holds far fewer);
// more would only fill the memory.
constexpr std::size_t kMaxXmlElements = 1'000'000;

// Parses a whole document; `fileName` names the file in errors. Returns the root element.
XmlElement parseXml(std::string_view document, const std::string& fileName);

}  // namespace korvelin
