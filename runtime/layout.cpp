/*
 * Turns layout texts into node trees, keeps them by name, and converts entry values from and to
 * text. parse_layout checks structure, names and repeated keys but leaves each value as written;
 * the readers in the layout namespace convert it later, so a bad number shows up only when it is
 * read. effective_entries flattens a node and its styles into one list. Layouts, control kinds and
 * pictures sit in three static maps, and a name must be registered before it is looked up.
 */
#include "layout.h"

#include "rounding.h"
#include "surface.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace vx {

LayoutError::LayoutError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file_(file),
      line_(line) {}

namespace {

// Drops '\r' too, so texts with CRLF line ends parse like those with LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Matches whole words only: "Begin Form x" passes for "Begin", while "Beginning = 1" does not and
// is read as an entry.
bool starts_with_word(std::string_view s, std::string_view w) {
    return s.size() >= w.size() && s.substr(0, w.size()) == w &&
           (s.size() == w.size() || s[w.size()] == ' ' || s[w.size()] == '\t');
}

bool is_identifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "name" or "name(3)".
void parse_name(std::string_view text, LayoutNode& node, const std::string& file, int line) {
    auto open = text.find('(');
    if (open == std::string_view::npos) {
        if (!is_identifier(text))
            throw LayoutError(file, line, "bad control name '" + std::string(text) + "'");
        node.name = std::string(text);
        return;
    }
    if (text.back() != ')')
        throw LayoutError(file, line, "bad control index in '" + std::string(text) + "'");
    node.name = std::string(text.substr(0, open));
    // For "cmd(0)", open is 3 and the size 6, so the digits are the 6 - 3 - 2 = 1 character from
    // position 4. Empty brackets leave no digits, which from_chars refuses. Without brackets the
    // index stays -1.
    auto digits = text.substr(open + 1, text.size() - open - 2);
    int index = -1;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || p != digits.data() + digits.size() || index < 0 ||
        !is_identifier(node.name))
        throw LayoutError(file, line, "bad control index in '" + std::string(text) + "'");
    node.index = index;
}

// Built on the first call, so registrations can run during static initialisation whatever the
// order of the source files. The same holds for the two maps below.
std::map<std::string, Layout>& layouts() {
    static std::map<std::string, Layout> m;
    return m;
}
std::map<std::string, ControlMaker>& kinds() {
    static std::map<std::string, ControlMaker> m;
    return m;
}
// While decode is set, picture is not filled yet; find_picture runs decode and then clears it.
struct PictureEntry {
    Picture picture;
    std::function<Picture()> decode; // until first asked for
};
std::map<std::string, PictureEntry>& pictures() {
    static std::map<std::string, PictureEntry> m;
    return m;
}

} // namespace

Layout parse_layout(std::string_view text, const std::string& file) {
    Layout out;
    out.file = file;
    // Open blocks, innermost last. The pointers stay valid because a vector of nodes grows only
    // when its earlier elements are closed: a new sibling may move finished nodes, but not one
    // still on the stack.
    std::vector<LayoutNode*> stack;
    bool have_root = false;
    int line_no = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++line_no;
        // Skipped lines are already counted, so error lines match the text. A '#' after a value is
        // no comment but part of that value.
        if (line.empty() || line[0] == '#' || line[0] == '\'') continue;
        if (starts_with_word(line, "Begin")) {
            std::string_view rest = trim(line.substr(5));
            auto space = rest.find_first_of(" \t");
            if (space == std::string_view::npos)
                throw LayoutError(file, line_no, "Begin needs a kind and a name");
            LayoutNode node;
            node.kind = std::string(rest.substr(0, space));
            node.line = line_no;
            parse_name(trim(rest.substr(space)), node, file, line_no);
            if (stack.empty() && node.kind == "Style") {
                if (node.index >= 0) throw LayoutError(file, line_no, "a style has no index");
                for (const LayoutNode& s : out.styles)
                    if (s.name == node.name)
                        throw LayoutError(file, line_no, "a second style named " + node.name);
                out.styles.push_back(std::move(node));
                stack.push_back(&out.styles.back());
            } else if (stack.empty()) {
                if (have_root) throw LayoutError(file, line_no, "a second top-level Begin");
                out.root = std::move(node);
                have_root = true;
                stack.push_back(&out.root);
            } else {
                stack.back()->children.push_back(std::move(node));
                stack.push_back(&stack.back()->children.back());
            }
        } else if (line == "End") {
            if (stack.empty()) throw LayoutError(file, line_no, "End without Begin");
            stack.pop_back();
        } else {
            auto eq = line.find('=');
            if (eq == std::string_view::npos)
                throw LayoutError(file, line_no, "expected 'Key = value', Begin or End");
            if (stack.empty()) throw LayoutError(file, line_no, "entry outside Begin ... End");
            std::string_view key = trim(line.substr(0, eq));
            std::string_view value = trim(line.substr(eq + 1));
            if (!is_identifier(key))
                throw LayoutError(file, line_no, "bad key '" + std::string(key) + "'");
            if (value.empty()) throw LayoutError(file, line_no, "no value for " + std::string(key));
            // Refusing repeats here means a node has at most one Style entry, and merge_entries
            // meets each key once per node.
            for (const auto& e : stack.back()->entries)
                if (e.key == key)
                    throw LayoutError(file, line_no, "second entry for " + std::string(key));
            stack.back()->entries.push_back({std::string(key), std::string(value), line_no});
        }
    }
    // Each End closes the innermost block, so when an inner End is forgotten it is an outer Begin
    // that gets reported here.
    if (!stack.empty()) throw LayoutError(file, stack.back()->line, "Begin without End");
    if (!have_root && out.styles.empty())
        throw LayoutError(file, std::max(line_no, 1), "no Begin ... End in the layout");
    return out;
}

void register_layout(const std::string& name, std::string_view text) {
    // The text is parsed before the map changes, so a faulty one throws and leaves an earlier
    // layout of that name in place. A good one replaces it.
    layouts().insert_or_assign(name, parse_layout(text, name));
}

bool has_layout(const std::string& name) {
    return layouts().count(name) != 0;
}

namespace {

// Searches the layout's own styles, then the registered layouts without a root, in the order of
// their names; the first match wins. Styles defined beside a form are therefore not seen by other
// layouts.
const LayoutNode* find_style(const Layout& own, const std::string& name) {
    for (const LayoutNode& s : own.styles)
        if (s.name == name) return &s;
    for (const auto& [layout_name, layout] : layouts()) {
        if (!layout.root.kind.empty()) continue;
        for (const LayoutNode& s : layout.styles)
            if (s.name == name) return &s;
    }
    return nullptr;
}

// Works in two passes: the style's entries go into out first, wherever the Style line stands in
// the block, then the node's own replace or follow them. If the style gives ButtonMode = 1 and the
// node ButtonMode = 2, out holds a single ButtonMode of 2, in the style's place.
void merge_entries(const Layout& layout, const LayoutNode& node, std::vector<LayoutEntry>& out,
                   int depth) {
    for (const LayoutEntry& e : node.entries) {
        if (e.key != "Style") continue;
        std::string name;
        try {
            name = layout::to_string(e.value);
        } catch (const std::invalid_argument& err) {
            throw LayoutError(layout.file, e.line, std::string("Style: ") + err.what());
        }
        const LayoutNode* style = find_style(layout, name);
        if (!style) throw LayoutError(layout.file, e.line, "no style named " + name);
        // Styles reach only a few levels deep; more means one names itself.
        if (depth > 8) throw LayoutError(layout.file, e.line, "style " + name + " names itself");
        merge_entries(layout, *style, out, depth + 1);
    }
    for (const LayoutEntry& e : node.entries) {
        if (e.key == "Style") continue;
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const LayoutEntry& o) { return o.key == e.key; });
        if (same != out.end())
            *same = e;
        else
            out.push_back(e);
    }
}

} // namespace

std::vector<LayoutEntry> effective_entries(const Layout& layout, const LayoutNode& node) {
    std::vector<LayoutEntry> out;
    merge_entries(layout, node, out, 0);
    return out;
}

const Layout& find_layout(const std::string& name) {
    auto it = layouts().find(name);
    if (it == layouts().end()) throw LayoutError(name, 0, "no layout of that name is built in");
    // Map elements do not move, so the reference survives registrations of other names.
    // Registering this name again changes the layout behind it.
    return it->second;
}

void register_control_kind(const std::string& kind, ControlMaker maker) {
    kinds()[kind] = maker;
}

ControlMaker find_control_kind(const std::string& kind) {
    auto it = kinds().find(kind);
    return it == kinds().end() ? nullptr : it->second;
}

void register_picture(const std::string& name, Picture picture) {
    pictures().insert_or_assign(name, PictureEntry{std::move(picture), {}});
}

void register_picture_source(const std::string& name, std::function<Picture()> decode) {
    pictures().insert_or_assign(name, PictureEntry{{}, std::move(decode)});
}

const Picture* find_picture(const std::string& name) {
    auto it = pictures().find(name);
    if (it == pictures().end()) return nullptr;
    PictureEntry& e = it->second;
    if (e.decode) {
        // If decode throws, it stays set and the next request tries again. Clearing it after
        // success also releases whatever it holds.
        e.picture = e.decode();
        e.decode = nullptr;
    }
    return &e.picture;
}

namespace layout {

double to_number(std::string_view v) {
    v = trim(v);
    // Hexadecimal numbers go through to_colour and so are limited to 32 bits; &H10 gives 16.
    if (v.size() > 2 && (v.substr(0, 2) == "&H" || v.substr(0, 2) == "0x"))
        return static_cast<double>(to_colour(v));
    double d = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // The whole view must be read, so "12px" and an empty value fail, while "1e3" passes as 1000.
    // from_chars takes no leading plus sign.
    if (ec != std::errc() || p != v.data() + v.size())
        throw std::invalid_argument("not a number: " + std::string(v));
    // from_chars reads inf and nan too; no property has a use for them.
    if (!std::isfinite(d)) throw std::invalid_argument("not a finite number: " + std::string(v));
    return d;
}

namespace {
// Whole part of d, refused where no int holds it.
int whole_part(double d, std::string_view v) {
    // Cuts toward zero: -2.7 gives -2, and 2147483647.9 still fits. The range is tested before the
    // cast because converting a double that int cannot hold is undefined.
    const double w = std::trunc(d);
    if (w < static_cast<double>(INT32_MIN) || w > static_cast<double>(INT32_MAX))
        throw std::invalid_argument("out of range: " + std::string(v));
    return static_cast<int>(w);
}
} // namespace

int to_int(std::string_view v) {
    return whole_part(to_number(v), v);
}

// Design sizes and positions stay within the largest screen the program is made for, either
// way from the origin: beyond it a layout is damaged, and a form or control that large would
// not fit in memory.
constexpr int kMaxDesignPx = 16384;

constexpr int kMaxFontPoints = 2160;

// Rounded as every real becomes an integer, then checked: CLng would saturate silently.
int twips_to_px(std::string_view v) {
    const double px = round_half_even(to_number(v) / kTwipsPerPixel);
    // The limit applies to the rounded value, and exactly 16384 passes. A NaN would slip through
    // this comparison, but to_number has already refused it.
    if (std::abs(px) > kMaxDesignPx)
        throw std::invalid_argument("out of range (more than " + std::to_string(kMaxDesignPx) +
                                    " pixels): " + std::string(v));
    return static_cast<int>(px);
}

// Reads &H with an optional closing &, 0x, or a decimal. Negative decimals keep their 32-bit
// pattern: -2147483633 becomes 0x8000000F.
Colour to_colour(std::string_view v) {
    v = trim(v);
    std::string_view hex;
    if (v.size() > 2 && v.substr(0, 2) == "&H") {
        hex = v.substr(2);
        if (!hex.empty() && hex.back() == '&') hex.remove_suffix(1);
    } else if (v.size() > 2 && v.substr(0, 2) == "0x") {
        hex = v.substr(2);
    }
    uint64_t value = 0;
    if (!hex.empty()) {
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || p != hex.data() + hex.size() || value > 0xFFFFFFFFull)
            throw std::invalid_argument("not a colour: " + std::string(v));
        return static_cast<Colour>(value);
    }
    int64_t dec = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), dec);
    if (ec != std::errc() || p != v.data() + v.size() || dec < INT32_MIN || dec > UINT32_MAX)
        throw std::invalid_argument("not a colour: " + std::string(v));
    return static_cast<Colour>(static_cast<uint32_t>(dec));
}

bool to_bool(std::string_view v) {
    v = trim(v);
    if (v == "True" || v == "-1" || v == "1") return true;
    if (v == "False" || v == "0") return false;
    throw std::invalid_argument("not True or False: " + std::string(v));
}

// A text: quoted pieces ("" inside stands for one quote) joined by "&" with the line-break
// names vbCr, vbLf, vbCrLf and vbTab, so a saved text can hold any character on one line.
std::string to_string(std::string_view v) {
    v = trim(v);
    std::string out;
    // Alternates between wanting a piece and wanting an '&'. It is still true at the end for an
    // empty value or one that ends in '&', and both are refused; an empty text must be written as
    // "".
    bool expect_piece = true;
    while (!v.empty()) {
        if (!expect_piece) {
            if (v.front() != '&') throw std::invalid_argument("pieces of a text are joined with &");
            v = trim(v.substr(1));
            expect_piece = true;
            continue;
        }
        if (v.front() == '"') {
            size_t i = 1;
            for (;; ++i) {
                if (i >= v.size())
                    throw std::invalid_argument("a text must end with a double quote");
                if (v[i] != '"') {
                    out += v[i];
                    continue;
                }
                // A doubled quote adds one quote and goes on; a single one closes the piece. In
                // "say ""hi""" the last three quotes give one quote and then the end.
                if (i + 1 < v.size() && v[i + 1] == '"') {
                    out += '"';
                    ++i;
                    continue;
                }
                break;
            }
            v = trim(v.substr(i + 1));
        } else {
            size_t end = 0;
            while (end < v.size() && std::isalpha(static_cast<unsigned char>(v[end]))) ++end;
            const std::string_view name = v.substr(0, end);
            if (name == "vbCrLf")
                out += "\r\n";
            else if (name == "vbCr")
                out += '\r';
            else if (name == "vbLf")
                out += '\n';
            else if (name == "vbTab")
                out += '\t';
            else
                throw std::invalid_argument("a text must stand in double quotes");
            v = trim(v.substr(end));
        }
        expect_piece = false;
    }
    if (expect_piece) throw std::invalid_argument("a text must stand in double quotes");
    return out;
}

FontSpec to_font(std::string_view v) {
    v = trim(v);
    if (v.empty() || v.front() != '"')
        throw std::invalid_argument("a font starts with its name in quotes");
    size_t close = v.find('"', 1);
    if (close == std::string_view::npos) throw std::invalid_argument("unterminated font name");
    FontSpec f;
    f.name = std::string(v.substr(1, close - 1));
    std::vector<std::string_view> parts;
    std::string_view rest = trim(v.substr(close + 1));
    while (!rest.empty()) {
        if (rest.front() != ',') throw std::invalid_argument("font parts are separated by commas");
        rest = trim(rest.substr(1));
        size_t comma = rest.find(',');
        parts.push_back(trim(rest.substr(0, comma)));
        // rest keeps its comma, so the test at the top of the loop finds a separator before each
        // part. The font "MS Sans Serif", 8.25, Bold gives the parts 8.25 and Bold; a trailing
        // comma gives an empty part, refused as a size or a style.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma);
    }
    if (parts.empty()) throw std::invalid_argument("a font needs a size");
    f.size = to_number(parts[0]);
    // The classic runtime's largest font; a glyph of a larger one takes hundreds of megabytes.
    if (f.size <= 0 || f.size > kMaxFontPoints)
        throw std::invalid_argument("a font size must be above 0 and at most " +
                                    std::to_string(kMaxFontPoints) + " points");
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "Bold")
            f.bold = true;
        else if (parts[i] == "Italic")
            f.italic = true;
        else if (parts[i] == "Underline")
            f.underline = true;
        else if (parts[i] == "Strikethrough")
            f.strikethrough = true;
        else
            throw std::invalid_argument("unknown font style: " + std::string(parts[i]));
    }
    return f;
}

// An empty name means no picture and is no fault. Otherwise find_picture may decode here, so the
// first use of a large picture bears that cost.
Picture to_picture(std::string_view v) {
    std::string name = to_string(v);
    if (name.empty()) return {};
    const Picture* p = find_picture(name);
    if (!p) throw std::invalid_argument("no picture named \"" + name + "\" is built in");
    return *p;
}

// Line breaks and tabs close the quotes, add their name and reopen them: a, line feed, b becomes
// "a" & vbLf & "b". A break at the start leaves an empty first piece, which to_string accepts.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\r')
            out += "\" & vbCr & \"";
        else if (c == '\n')
            out += "\" & vbLf & \"";
        else if (c == '\t')
            out += "\" & vbTab & \"";
        else
            out += c;
    }
    return out + "\"";
}

// Pads to eight digits, so 0xFFFFFF gives &H00FFFFFF&, which to_colour reads back.
std::string colour_text(Colour c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X&", c);
    return buf;
}

std::string bool_text(bool b) {
    return b ? "True" : "False";
}

std::string font_text(const FontSpec& f) {
    char size[32];
    std::snprintf(size, sizeof size, "%g", f.size);
    std::string out = quote(f.name) + ", " + size;
    if (f.bold) out += ", Bold";
    if (f.italic) out += ", Italic";
    if (f.underline) out += ", Underline";
    if (f.strikethrough) out += ", Strikethrough";
    return out;
}

} // namespace layout
} // namespace vx
