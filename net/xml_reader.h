#pragma once
// A small, strict XML reader for short protocol documents: elements, attributes, text
// between elements (ignored), comments, one XML declaration. No DTD, no entities beyond the
// five predefined ones and character references, a depth and an element-count limit: what
// a hostile sender could use to make it work hard is refused.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::net {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    const std::string* attribute(std::string_view key) const;
    const XmlElement* child(std::string_view child_name) const;
};

struct XmlResult {
    std::optional<XmlElement> root;
    std::string error; // "" when read
};

XmlResult read_xml(std::string_view text);

} // namespace vx::net
