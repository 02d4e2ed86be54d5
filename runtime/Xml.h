#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Error.h"

namespace runtime {

// One element of an XML document: its name, its attributes in document order and its child
// elements in order. Text, comments and processing instructions are left out.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    // The value of the first attribute of that name; null when the element has none.
    const std::string* attribute(std::string_view attributeName) const;
};

inline constexpr int kXmlMaxDepth = 512;

// XML text as its first element; none when the text holds no element. Raises
// Error("Invalid XML: ...") on malformed text or elements nested deeper than kXmlMaxDepth.
std::optional<XmlElement> parseXml(std::string_view text);

}  // namespace runtime
