/*
 * Sizes the box's drawing surface, puts the Picture on it and copies it to the target inside the
 * border. Drawing and damage use surface coordinates, which begin inside the edge, so render() and
 * take_damage() both shift by border().
 */
#include "runtime/controls/picture_box.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"

#include <algorithm>

namespace vx {

PictureBox::PictureBox(std::string name, int index)
    : Control("PictureBox", std::move(name), index) {
    SetForeColor(sys::ButtonText);
}

// The surface is the client area: the control less its edge.
void PictureBox::fit_surface() {
    const int b = border();
    // A 100 by 50 box with a 2-pixel edge gets a 96 by 46 surface; one smaller than its edges gets
    // 0, not a negative size.
    resize(std::max(0, bounds().width - 2 * b), std::max(0, bounds().height - 2 * b));
    invalidate();
}

void PictureBox::fit_picture() {
    if (!auto_size_ || !picture_.has_image()) return;
    const int b = border();
    Rect r = bounds();
    r.width = picture_.width_px() + 2 * b;
    r.height = picture_.height_px() + 2 * b;
    set_bounds(r);
}

void PictureBox::SetBorderStyle(int b) {
    border_style_ = b;
    fit_surface();
}

void PictureBox::SetPicture(vx::Picture p) {
    picture_ = std::move(p);
    // Comes before the painting, so that AutoSize settles the box's size first.
    fit_picture();
    if (picture_.has_image()) PaintPicture(picture_, ScaleLeft(), ScaleTop());
}

void PictureBox::Cls() {
    Surface::Cls();
    if (picture_.has_image()) PaintPicture(picture_, ScaleLeft(), ScaleTop());
}

void PictureBox::SetAutoSize(bool a) {
    auto_size_ = a;
    fit_picture();
}

void PictureBox::SetAlign(vx::Align a) {
    align_ = a;
    dock(*this, align_);
}

void PictureBox::loaded() {
    fit_picture();
    // Docking comes after the picture's fit, so an aligned box gets its place last.
    dock(*this, align_);
}

void PictureBox::on_shown() {
    if (!auto_redraw_) Paint();
}

void PictureBox::render(Image& target, Point origin, Rect clip) {
    const int b = border();
    if (b)
        bevel::edge(target, {origin.x, origin.y, bounds().width, bounds().height},
                    bevel::Edge::Sunken, clip);
    const Point at{origin.x + b, origin.y + b};
    // The clip in surface coordinates, cut to the image. With the surface at (12, 12), a clip from
    // (0, 0) to (50, 50) leaves a 38 by 38 source at (0, 0), copied to (12, 12).
    const Rect src = clip.translated(-at.x, -at.y).intersected(image().rect());
    target.blit(image(), src, at.x + src.x, at.y + src.y);
}

Rect PictureBox::take_damage() {
    const int b = border();
    return Surface::take_damage().translated(b, b);
}

// The surface's drawing state first, then the box's own keys, then the placement keys.
const PropertyTable<Control>& PictureBox::properties() const {
    // Static like the table built on top of it, so both last equally long.
    static const PropertyTable<Control> surface(Control::properties(),
                                                prop::surface_properties<Control, PictureBox>());
    static const PropertyTable<Control> table(
        surface, {
                     prop::set("AutoRedraw", &PictureBox::SetAutoRedraw),
                     prop::set("BorderStyle", &PictureBox::SetBorderStyle),
                     prop::set("Picture", &PictureBox::SetPicture),
                     prop::set("AutoSize", &PictureBox::SetAutoSize),
                     prop::set("Align", &PictureBox::SetAlign),
                 });
    return table;
}

} // namespace vx
