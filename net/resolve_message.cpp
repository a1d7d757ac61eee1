/*
 * Cuts a byte stream into length-prefixed documents and turns each document into a patch or a
 * one-line reason for refusing it. The framer deals only with lengths and bytes.
 * parse_resolve_document() then has the XML read into a tree, from which the helpers take colours
 * and geometry. The helpers throw at the first thing they cannot accept, and the parser turns that
 * into a result, so its callers see no Refused exception.
 */
#include "net/resolve_message.h"

#include "net/xml_reader.h"

#include <charconv>
#include <cmath>

namespace vx::net {

namespace resolve_message {

struct Refused {
    std::string why;
};

// The fallback stands in only for a missing attribute; one that is present but malformed is
// refused even so. The whole value must be digits with an optional minus, so "12a", " 12" and
// "+12" fail.
int whole(const XmlElement& e, const char* key, std::optional<int> fallback = {}) {
    const std::string* v = e.attribute(key);
    if (!v) {
        if (fallback) return *fallback;
        throw Refused{"<" + e.name + "> has no " + key};
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (v->empty() || ec != std::errc() || end != v->data() + v->size())
        throw Refused{"<" + e.name + "> " + key + "=\"" + *v + "\" is not a whole number"};
    return n;
}

CodeValues code_values(const XmlElement& e) {
    CodeValues c;
    c.bits = whole(e, "bits", 8);
    if (c.bits != 8 && c.bits != 10)
        throw Refused{"<" + e.name + "> bits=" + std::to_string(c.bits) + ": only 8 and 10"};
    // The highest code for the depth: 255 for 8 bits, 1023 for 10.
    const int top = (1 << c.bits) - 1;
    for (auto [key, field] : {std::pair{"red", &c.red}, {"green", &c.green}, {"blue", &c.blue}}) {
        *field = whole(e, key);
        if (*field < 0 || *field > top)
            throw Refused{"<" + e.name + "> " + key + "=" + std::to_string(*field) +
                          " is outside 0-" + std::to_string(top)};
    }
    return c;
}

// from_chars also reads "inf" and "nan". The isfinite test is needed because a NaN would pass both
// range comparisons.
double fraction(const XmlElement& e, const char* key) {
    const std::string* v = e.attribute(key);
    if (!v) throw Refused{"<geometry> has no " + std::string(key)};
    double d = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
    if (v->empty() || ec != std::errc() || end != v->data() + v->size() || !std::isfinite(d) ||
        d < 0 || d > 1)
        throw Refused{"<geometry> " + std::string(key) + "=\"" + *v +
                      "\" is not a fraction from 0 to 1"};
    return d;
}

// Senders print four decimals, so a window flush with the far edge may pass 1 by a hair.
constexpr double kEdgeSlack = 1e-6;

// Without a geometry element the default Geometry is used. Otherwise position plus size must stay
// on the screen: x=0.5 with cx=0.6 gives 1.1 and is refused.
Geometry geometry(const XmlElement* e) {
    if (!e) return {};
    Geometry g{fraction(*e, "x"), fraction(*e, "y"), fraction(*e, "cx"), fraction(*e, "cy")};
    if (g.x + g.cx > 1 + kEdgeSlack || g.y + g.cy > 1 + kEdgeSlack)
        throw Refused{"<geometry> reaches past the screen's edge"};
    return g;
}

const XmlElement& required(const XmlElement* e, const std::string& what) {
    if (!e) throw Refused{"no <" + what + ">"};
    return *e;
}

Patch patch(const XmlElement& root) {
    if (root.name != "calibration")
        throw Refused{"the document is <" + root.name + ">, not <calibration>"};
    Patch p;
    // A shapes element decides the form: a background beside it is not read, and the patch keeps
    // its default one.
    if (const XmlElement* shapes = root.child("shapes")) {
        const XmlElement& rect = required(shapes->child("rectangle"), "rectangle");
        p.colour = code_values(required(rect.child("color"), "color"));
        p.window = geometry(rect.child("geometry"));
        return p;
    }
    p.colour = code_values(required(root.child("color"), "color"));
    if (const XmlElement* bg = root.child("background")) p.background = code_values(*bg);
    p.window = geometry(root.child("geometry"));
    return p;
}

} // namespace resolve_message

ResolveResult parse_resolve_document(std::string_view xml) {
    if (xml.size() > kMaxResolveMessage)
        return {std::nullopt, "message of " + std::to_string(xml.size()) + " bytes refused"};
    XmlResult doc = read_xml(xml);
    if (!doc.root) return {std::nullopt, "malformed XML: " + doc.error};
    try {
        return {resolve_message::patch(*doc.root), ""};
    } catch (const resolve_message::Refused& r) {
        return {std::nullopt, r.why};
    }
}

std::optional<std::string> ResolveFramer::next() {
    if (broken() || buffer_.size() < 4) return std::nullopt;
    // Goes through uint8_t because char may be signed, and a byte such as 0x90 would otherwise
    // widen to 0xFFFFFF90 and spoil the length.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(uint8_t(buffer_[i])); };
    // Bytes 00 00 01 2C give 300, so the message takes 304 bytes of the buffer.
    const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length == 0 || length > kMaxResolveMessage) {
        error_ = "message length " + std::to_string(length) + " outside 1-" +
                 std::to_string(kMaxResolveMessage) + " bytes";
        buffer_.clear();
        return std::nullopt;
    }
    // The length stays in the buffer until the document is whole, and is simply read again on the
    // next call.
    if (buffer_.size() < 4 + size_t{length}) return std::nullopt;
    std::string doc = buffer_.substr(4, length);
    buffer_.erase(0, 4 + size_t{length});
    return doc;
}

} // namespace vx::net
