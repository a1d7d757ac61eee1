/*
 * Shows a picture inside an optional sunken edge. Each setter stores its value, lets fit() adapt
 * the bounds, then asks for a new drawing; loaded() fits once more after the layout's last entry.
 */
#include "runtime/controls/image_control.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"

namespace vx {

ImageControl::ImageControl(std::string name, int index)
    : LightControl("Image", std::move(name), index) {}

void ImageControl::fit() {
    // A stretched control keeps its bounds, and so does one without a picture, as there is no size
    // to take.
    if (stretch_ || !picture_.has_image()) return;
    const int b = border();
    Rect r = bounds();
    // The border is added on both sides: a 32 by 16 picture with a border gives 36 by 20.
    r.width = picture_.width_px() + 2 * b;
    r.height = picture_.height_px() + 2 * b;
    set_bounds(r);
}

void ImageControl::SetPicture(vx::Picture p) {
    picture_ = std::move(p);
    fit();
    // Needed even after fit(), since a new picture of the same size leaves the bounds unchanged.
    changed();
}
void ImageControl::SetStretch(bool s) {
    stretch_ = s;
    fit();
    changed();
}
void ImageControl::SetBorderStyle(int b) {
    border_style_ = b;
    fit();
    changed();
}

void ImageControl::paint(Surface& s) {
    Rect r{0, 0, bounds().width, bounds().height};
    if (border_style_) r = bevel::edge(s.image(), r, bevel::Edge::Sunken, r);
    if (!picture_.has_image() || r.empty()) return;
    if (stretch_)
        s.PaintPicture(picture_, r.x, r.y, r.width, r.height);
    else
        s.PaintPicture(picture_, r.x, r.y);
}

const PropertyTable<Control>& ImageControl::properties() const {
    static const PropertyTable<Control> table(
        LightControl::properties(), {
                                        prop::set("Picture", &ImageControl::SetPicture),
                                        prop::set("Stretch", &ImageControl::SetStretch),
                                        prop::set("BorderStyle", &ImageControl::SetBorderStyle),
                                    });
    return table;
}

} // namespace vx
