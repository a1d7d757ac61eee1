/*
 * Holds a string, paints it inside an optional border, and edits it at its end as keys arrive. A
 * key press works on a copy and hands it to SetText, so typing and program changes share one path:
 * compare, store, request a paint, raise Change. The helpers work on UTF-8 bytes so that a
 * character is counted, added or removed whole.
 */
#include "runtime/controls/text_box.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"
#include "runtime/keys.h"

namespace vx {

namespace {
constexpr int kTextMargin = 1; // between the edge (or the box's side) and the text

// Characters count as the user sees them: a UTF-8 sequence is one.
size_t char_count(const std::string& s) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter such as é counts
    // once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Writes one, two or three bytes depending on the value: 0x20AC, the euro sign, becomes E2 82 AC.
void append_utf8(std::string& s, int ch) {
    const auto c = static_cast<unsigned>(ch);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void erase_last(std::string& s) {
    // Return adds a line break as two bytes, so Backspace removes both together.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) {
        s.resize(s.size() - 2);
        return;
    }
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The continuation bytes are gone by now; this drops the lead byte or a plain ASCII character.
    // Empty text stays empty.
    if (!s.empty()) s.pop_back();
}
} // namespace

TextBox::TextBox(std::string name, int index) : PaintedControl("TextBox", std::move(name), index) {}

void TextBox::SetText(std::string t) {
    // Equal text raises no Change, which also covers Backspace in an empty box.
    if (t == text_) return;
    text_ = std::move(t);
    request_paint();
    // Raised last, so a handler that reads Text gets the new value.
    Change();
}
void TextBox::SetBackColor(Colour c) {
    back_ = c;
    request_paint();
}
void TextBox::SetForeColor(Colour c) {
    fore_ = c;
    request_paint();
}
void TextBox::SetBorderStyle(int b) {
    border_style_ = b;
    request_paint();
}
void TextBox::SetMultiLine(bool m) {
    multi_line_ = m;
    request_paint();
}
void TextBox::SetAlignment(int a) {
    alignment_ = a;
    request_paint();
}
void TextBox::SetFont(const FontSpec& f) {
    font_ = f;
    request_paint();
}

void TextBox::paint() {
    Surface& s = canvas();
    s.FillRect(area(), back_);
    Rect r = area();
    if (border_style_) r = bevel::edge(s.image(), r, bevel::Edge::Sunken, r);
    // With a border, r is already the area inside it, and the top margin is added in that case
    // alone.
    r = Rect::from_edges(r.x + kTextMargin, r.y + (border_style_ ? kTextMargin : 0),
                         r.right() - kTextMargin, r.bottom());
    unsigned flags = dt_alignment(alignment_) | dt::NoPrefix;
    flags |= multi_line_ ? dt::WordBreak : dt::SingleLine;
    draw_text(s, font_, Enabled() ? fore_ : sys::GrayText, text_, r, flags);
}

void TextBox::on_key_press(int ch) {
    // Raised before the checks, so a locked box still reports its keys.
    KeyPress(ch);
    if (ch == 0 || locked_ || !Enabled()) return;
    std::string t = text_;
    if (ch == key::Back) {
        erase_last(t);
    } else if (ch == key::Return) {
        // On a single line, Return leaves the text alone.
        if (!multi_line_) return;
        t += "\r\n";
    } else if (ch >= 32) {
        // The limit counts characters, not bytes, though a line break in the text counts as two.
        if (max_length_ > 0 && char_count(t) >= static_cast<size_t>(max_length_)) return;
        append_utf8(t, ch);
    } else {
        return;
    }
    SetText(std::move(t));
}

const PropertyTable<Control>& TextBox::properties() const {
    static const PropertyTable<Control> table(
        PaintedControl::properties(), {
                                          prop::set("Text", &TextBox::SetText),
                                          prop::set("BackColor", &TextBox::SetBackColor),
                                          prop::set("ForeColor", &TextBox::SetForeColor),
                                          prop::set("BorderStyle", &TextBox::SetBorderStyle),
                                          prop::set("MultiLine", &TextBox::SetMultiLine),
                                          prop::set("Alignment", &TextBox::SetAlignment),
                                          prop::set("Font", &TextBox::SetFont),
                                          prop::set("Locked", &TextBox::SetLocked),
                                          prop::set("MaxLength", &TextBox::SetMaxLength),
                                      });
    return table;
}

} // namespace vx
