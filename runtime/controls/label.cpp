/*
 * Keeps a caption with its colours and font, and can size itself to the text. Setters that may
 * alter the text's size go through update(), which fits before redrawing; the others only call
 * changed(). Measuring and painting share text_flags(), so lines break in the drawing where they
 * broke in the measurement. A label with nothing but a background skips the sprite and fills the
 * target directly.
 */
#include "runtime/controls/label.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"
#include "runtime/property_table.h"

namespace vx {

Label::Label(std::string name, int index) : LightControl("Label", std::move(name), index) {}

void Label::update() {
    fit();
    changed();
}

void Label::SetCaption(std::string c) {
    // Setting the same caption again costs neither a measurement nor a redraw.
    if (c == caption_) return;
    caption_ = std::move(c);
    update();
}
void Label::SetBackColor(Colour c) {
    back_ = c;
    changed();
}
void Label::SetForeColor(Colour c) {
    fore_ = c;
    changed();
}
void Label::SetBackStyle(int s) {
    back_style_ = s;
    changed();
}
void Label::SetAlignment(int a) {
    alignment_ = a;
    // Alignment moves the text within the width but does not alter its size, so no fit is needed.
    changed();
}
void Label::SetWordWrap(bool w) {
    word_wrap_ = w;
    update();
}
void Label::SetAutoSize(bool a) {
    auto_size_ = a;
    update();
}
void Label::SetBorderStyle(int b) {
    border_style_ = b;
    update();
}
void Label::SetFont(const FontSpec& f) {
    font_ = f;
    update();
}
void Label::SetUseMnemonic(bool u) {
    use_mnemonic_ = u;
    update();
}

unsigned Label::text_flags() const {
    unsigned f = dt_alignment(alignment_);
    // Breaking is left out in one case only, AutoSize without WordWrap, where the width must
    // follow the longest line instead of limiting it.
    if (!(auto_size_ && !word_wrap_)) f |= dt::WordBreak;
    if (!use_mnemonic_) f |= dt::NoPrefix;
    return f;
}

// AutoSize: sideways to one line per paragraph, or (with WordWrap) down at the given width.
void Label::fit() {
    // The size stays as it is without AutoSize, before the label is on a form, and while a layout
    // entry is being applied; loaded() fits after the last entry.
    if (!auto_size_ || !form() || applying_layout_) return;
    const int b = border();
    Rect r = bounds();
    // The text gets the width inside the border: a bordered label 100 wide measures its text at
    // 96.
    const Size text = measure_text(font_, caption_, text_flags(), r.width - 2 * b);
    // With WordWrap the width is the given limit and must survive; only the height follows the
    // text. Without it, text of 60 by 13 in a bordered label gives 64 by 17.
    if (!word_wrap_) r.width = text.width + 2 * b;
    r.height = text.height + 2 * b;
    set_bounds(r);
}

// A plain label is filled straight into the frame: a box covering most of the screen then
// costs one fill, not the scratch images of a drawn look.
void Label::render(Image& target, Point origin, Rect clip) {
    // Captions, borders and transparent backgrounds need paint(), so they take the sprite's route.
    if (!plain()) return LightControl::render(target, origin, clip);
    // The fill is limited to the part of the label inside clip, as target holds more than this
    // control.
    const Rect area = clip.intersected({origin.x, origin.y, bounds().width, bounds().height});
    if (!area.empty()) target.fill_rect(area, resolve_colour(back_));
}

void Label::paint(Surface& s) {
    Rect r{0, 0, bounds().width, bounds().height};
    if (back_style_ == 1) s.FillRect(r, back_);
    // From here r is the area inside the edge, the same area that fit() allowed for with border().
    if (border_style_) r = bevel::edge(s.image(), r, bevel::Edge::Sunken, r);
    if (Enabled()) {
        draw_text(s, font_, fore_, caption_, r, text_flags());
        return;
    }
    // Disabled: the system's embossed grey text.
    draw_text(s, font_, sys::ButtonHighlight, caption_, r.translated(1, 1), text_flags());
    // Drawn second so that it covers the highlight copy, which then shows only as a rim one pixel
    // down and to the right.
    draw_text(s, font_, sys::ButtonShadow, caption_, r, text_flags());
}

// AutoSize waits for every entry: the layout may give the caption after the size.
bool Label::apply_property(const std::string& key, const std::string& v) {
    applying_layout_ = true;
    const bool known = LightControl::apply_property(key, v);
    applying_layout_ = false;
    return known;
}

const PropertyTable<Control>& Label::properties() const {
    static const PropertyTable<Control> table(LightControl::properties(),
                                              {
                                                  prop::set("Caption", &Label::SetCaption),
                                                  prop::set("BackColor", &Label::SetBackColor),
                                                  prop::set("ForeColor", &Label::SetForeColor),
                                                  prop::set("BackStyle", &Label::SetBackStyle),
                                                  prop::set("Alignment", &Label::SetAlignment),
                                                  prop::set("WordWrap", &Label::SetWordWrap),
                                                  prop::set("AutoSize", &Label::SetAutoSize),
                                                  prop::set("BorderStyle", &Label::SetBorderStyle),
                                                  prop::set("Font", &Label::SetFont),
                                                  prop::set("UseMnemonic", &Label::SetUseMnemonic),
                                              });
    return table;
}

} // namespace vx
