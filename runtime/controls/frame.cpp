/*
 * The setters store a value and call changed(), and paint later draws the look from the fields in
 * layers: fill, etched outline, cleared gap, caption. Window layout entries reach the same setters
 * through the property table, so both ways of setting a value have the same effect.
 */
#include "runtime/controls/frame.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"

namespace vx {

namespace {
constexpr int kCaptionLeft = 8; // where the caption starts, from the frame's left edge
constexpr int kCaptionPad = 2;  // cleared on each side of the caption
} // namespace

Frame::Frame(std::string name, int index) : LightControl("Frame", std::move(name), index) {}

void Frame::SetCaption(std::string c) {
    caption_ = std::move(c);
    changed();
}
void Frame::SetBackColor(Colour c) {
    back_ = c;
    changed();
}
void Frame::SetForeColor(Colour c) {
    fore_ = c;
    changed();
}
void Frame::SetBorderStyle(int b) {
    border_style_ = b;
    changed();
}
void Frame::SetFont(const FontSpec& f) {
    font_ = f;
    changed();
}

void Frame::paint(Surface& s) {
    const Rect all{0, 0, bounds().width, bounds().height};
    s.FillRect(all, back_);
    if (border_style_ == 0) return;
    const int th = line_height(font_);
    // The outline starts half a text line down so that its top edge runs behind the middle of the
    // caption: with a line height of 13 it starts at y 6.
    const Rect outline = Rect::from_edges(0, th / 2, all.width, all.height);
    bevel::edge(s.image(), outline, bevel::Edge::Etched, all);
    if (caption_.empty()) return;
    const Size text = measure_text(font_, caption_, dt::SingleLine, 0);
    // This must come after the edge and before the text, as it wipes the stretch of outline behind
    // the caption. A caption 40 pixels wide clears 44 pixels, from x 6 up to 50.
    s.FillRect({kCaptionLeft - kCaptionPad, 0, text.width + 2 * kCaptionPad, th}, back_);
    draw_text(s, font_, Enabled() ? fore_ : sys::GrayText, caption_,
              {kCaptionLeft, 0, text.width, th}, dt::SingleLine);
}

const PropertyTable<Control>& Frame::properties() const {
    // Built on the first call and shared by all frames; it extends the base table, so placement
    // keys keep working.
    static const PropertyTable<Control> table(LightControl::properties(),
                                              {
                                                  prop::set("Caption", &Frame::SetCaption),
                                                  prop::set("BackColor", &Frame::SetBackColor),
                                                  prop::set("ForeColor", &Frame::SetForeColor),
                                                  prop::set("BorderStyle", &Frame::SetBorderStyle),
                                                  prop::set("Font", &Frame::SetFont),
                                              });
    return table;
}

} // namespace vx
