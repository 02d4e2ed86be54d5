/*
 * Turns XML text into a tree of XmlElement values with pugixml. parseXml loads the buffer, reports
 * text without a root element as none and any other parse failure as Error, then walks the node
 * tree once without recursion to refuse deep nesting. Only after that does it hand the first
 * top-level element to toElement, which copies names, attributes and element children recursively.
 */
#include "runtime/Xml.h"

#include <pugixml.hpp>

namespace runtime {
namespace {

// The recursion here is as deep as the element nesting, which parseXml has already bounded.
XmlElement toElement(const pugi::xml_node& node) {
    XmlElement element{node.name(), {}, {}};
    for (const pugi::xml_attribute& a : node.attributes()) element.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) element.children.push_back(toElement(child));
    return element;
}

}  // namespace

const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

std::optional<XmlElement> parseXml(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // Text holding no element at all, such as an empty string, gives none instead of an error.
    if (result.status == pugi::status_no_document_element) return std::nullopt;
    if (!result)
        throw Error("Invalid XML: " + std::string(result.description()) + " at offset " +
                    std::to_string(result.offset));
    // The parser does not recurse but building the elements does: the depth is checked first.
    int depth = 0;
    // Preorder walk with a running depth, where top-level nodes are at 0. A chain of 514 nested
    // elements puts the innermost at 513, which is past the bound of 512, so it throws.
    for (pugi::xml_node node = document.first_child(); node;) {
        if (node.type() == pugi::node_element && depth > kXmlMaxDepth)
            throw Error("Invalid XML: elements nested deeper than " + std::to_string(kXmlMaxDepth));
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_element) return toElement(node);
    return std::nullopt;
}

}  // namespace runtime
