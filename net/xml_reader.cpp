/*
 * Reads a small, strict subset of XML into a tree of elements and attributes, dropping text and
 * comments. A single position moves forward through the input as the functions call each other,
 * with element() calling itself for children. Any failure throws with the byte position, and
 * read_xml() turns it into an error result. Document types, processing instructions and CDATA
 * sections are refused, and limits on depth and element count bound the work a document can cause.
 */
#include "net/xml_reader.h"

#include <charconv>

namespace vx::net {

namespace xml_reader {

// Bounds the recursion of element(). The root is at depth 1, so a ninth level is refused.
constexpr int kMaxDepth = 8;
// Counted over the whole document, not for each parent.
constexpr int kMaxElements = 256;

struct Failure {
    std::string why;
};

class Reader {
public:
    // Keeps only a view, so the text must outlive the reader; the tree it returns holds its own
    // strings.
    explicit Reader(std::string_view s) : s_(s) {}

    XmlElement document() {
        skip_prolog();
        if (!at('<')) fail("no root element");
        XmlElement root = element(1);
        skip_misc();
        if (pos_ != s_.size()) fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& why) {
        throw Failure{why + " (at byte " + std::to_string(pos_) + ")"};
    }
    bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    // substr() throws if pos_ is past the end, so the reader must never move beyond s_.size(). At
    // the very end the piece is empty and does not match.
    bool at(std::string_view t) const { return s_.substr(pos_, t.size()) == t; }
    void expect(std::string_view t) {
        if (!at(t)) fail("expected \"" + std::string(t) + "\"");
        pos_ += t.size();
    }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void skip_blanks() {
        while (pos_ < s_.size() && blank(s_[pos_])) ++pos_;
    }
    void skip_past(std::string_view end, const char* what) {
        const size_t e = s_.find(end, pos_);
        if (e == std::string_view::npos) fail(std::string("unfinished ") + what);
        pos_ = e + end.size();
    }
    // Comments and blanks (and, before the root, the declaration).
    void skip_misc() {
        // Blanks and comments may alternate, so this goes on until neither is found.
        for (;;) {
            skip_blanks();
            if (at("<!--"))
                skip_past("-->", "comment");
            else
                return;
        }
    }
    void skip_prolog() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3; // a byte-order mark
        skip_blanks();
        if (at("<?xml")) skip_past("?>", "XML declaration");
        skip_misc();
        // Looked for after the comments have been skipped, so "<!" here cannot be the start of
        // one.
        if (at("<!")) fail("document type declarations are not accepted");
        if (at("<?")) fail("processing instructions are not accepted");
    }
    // Looser than XML about the first character, which may be a digit or a dash, and stricter
    // about the rest: a byte outside ASCII ends the name.
    static bool name_char(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ':';
    }
    std::string name() {
        const size_t start = pos_;
        while (pos_ < s_.size() && name_char(s_[pos_])) ++pos_;
        if (pos_ == start) fail("expected a name");
        return std::string(s_.substr(start, pos_ - start));
    }
    std::string attribute_value() {
        if (!at('"') && !at('\'')) fail("an attribute value needs quotes");
        const char quote = s_[pos_++];
        std::string v;
        while (pos_ < s_.size() && s_[pos_] != quote) {
            const char c = s_[pos_];
            if (c == '<') fail("\"<\" in an attribute value");
            if (c == '&') {
                // reference() moves pos_ past the semicolon itself, hence the continue without
                // another step.
                v += reference();
                continue;
            }
            v += c;
            ++pos_;
        }
        if (!at(quote)) fail("unfinished attribute value");
        ++pos_;
        return v;
    }
    std::string reference() {
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [text, c] : kNamed)
            if (at(text)) {
                pos_ += text.size();
                return std::string(1, c);
            }
        if (at("&#")) {
            const size_t semi = s_.find(';', pos_);
            // Limits how far away the semicolon may be, so a stray "&#" does not pair with one
            // much later in the text.
            if (semi == std::string_view::npos || semi - pos_ > 10) fail("bad character reference");
            std::string_view digits = s_.substr(pos_ + 2, semi - pos_ - 2);
            int base = 10;
            if (!digits.empty() && digits[0] == 'x') {
                base = 16;
                digits.remove_prefix(1);
            }
            unsigned code = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
            // Both "&#65;" and "&#x41;" give 'A'. Zero and anything above 0x7F are refused, so the
            // result is always one nonzero ASCII byte.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
                code == 0 || code > 0x7F)
                fail("character reference outside plain ASCII");
            pos_ = semi + 1;
            return std::string(1, static_cast<char>(code));
        }
        fail("unknown entity");
    }
    XmlElement element(int depth) {
        if (depth > kMaxDepth) fail("elements nested too deep");
        if (++elements_ > kMaxElements) fail("too many elements");
        expect("<");
        XmlElement e;
        e.name = name();
        for (;;) {
            const size_t before = pos_;
            skip_blanks();
            if (at("/>")) {
                pos_ += 2;
                return e;
            }
            if (at('>')) {
                ++pos_;
                break;
            }
            // Nothing was skipped since the name or the last value, so a="1"b="2" is refused at
            // the b.
            if (pos_ == before) fail("expected a blank before an attribute");
            std::string key = name();
            skip_blanks();
            expect("=");
            skip_blanks();
            // Must come before the key is moved into the list below.
            if (e.attribute(key)) fail("attribute " + key + " given twice");
            e.attributes.emplace_back(std::move(key), attribute_value());
        }
        for (;;) {
            // Everything up to the next "<" is text. Finding none means the input ended before
            // this element's closing tag.
            const size_t lt = s_.find('<', pos_);
            if (lt == std::string_view::npos) fail("element " + e.name + " is not closed");
            // Text is ignored, but its references still have to be well formed.
            while (pos_ < lt)
                if (s_[pos_] == '&')
                    reference();
                else
                    ++pos_;
            pos_ = lt;
            // Must be tested before the plain "<!" below, which would otherwise refuse comments as
            // well.
            if (at("<!--")) {
                skip_past("-->", "comment");
            } else if (at("</")) {
                pos_ += 2;
                if (name() != e.name) fail("element " + e.name + " closed by another name");
                skip_blanks();
                expect(">");
                return e;
            } else if (at("<!") || at("<?")) {
                fail("markup declarations are not accepted inside elements");
            } else {
                // The child reads its own closing tag, so the loop resumes just after it.
                e.children.push_back(element(depth + 1));
            }
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
    int elements_ = 0;
};

} // namespace xml_reader

// The pointer leads into this element's own list, so it is good only while the element lives and
// its attributes are unchanged. Null means there is no such attribute, while an empty value gives
// a pointer to an empty string.
const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

// Looks at direct children only and returns the first of that name; later ones are passed over.
const XmlElement* XmlElement::child(std::string_view child_name) const {
    for (const XmlElement& c : children)
        if (c.name == child_name) return &c;
    return nullptr;
}

XmlResult read_xml(std::string_view text) {
    try {
        return {xml_reader::Reader(text).document(), ""};
    } catch (const xml_reader::Failure& f) {
        return {std::nullopt, f.why};
    }
}

} // namespace vx::net
