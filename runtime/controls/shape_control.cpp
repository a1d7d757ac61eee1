/*
 * Holds the look of a shape and draws all six kinds with one rounded-rectangle call, varying only
 * the box and the size of its corners. Each setter stores its value and calls changed(); paint()
 * then works everything out from the fields and the bounds.
 */
#include "runtime/controls/shape_control.h"
#include "runtime/property_table.h"

#include "runtime/controls/control_text.h"

#include <algorithm>

namespace vx {

ShapeControl::ShapeControl(std::string name, int index)
    : LightControl("Shape", std::move(name), index) {}

void ShapeControl::SetShape(ShapeKind k) {
    kind_ = k;
    changed();
}
void ShapeControl::SetBorderColor(Colour c) {
    border_colour_ = c;
    changed();
}
void ShapeControl::SetBorderWidth(int w) {
    // A width below 1 becomes 1; the border is hidden through BorderStyle 0 instead.
    border_width_ = std::max(1, w);
    changed();
}
void ShapeControl::SetBorderStyle(int s) {
    border_style_ = s;
    changed();
}
void ShapeControl::SetFillStyle(int s) {
    fill_style_ = s;
    changed();
}
void ShapeControl::SetFillColor(Colour c) {
    fill_colour_ = c;
    changed();
}
void ShapeControl::SetBackStyle(int s) {
    back_style_ = s;
    changed();
}
void ShapeControl::SetBackColor(Colour c) {
    back_colour_ = c;
    changed();
}

// The border is the whole figure in the border colour with the inside, BorderWidth smaller
// all round, laid over it; a see-through inside is painted in the scratch's own back colour.
void ShapeControl::paint(Surface& s) {
    int w = bounds().width, h = bounds().height;
    int x = 0, y = 0;
    const bool square = kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle ||
                        kind_ == ShapeKind::RoundedSquare;
    // The equal-sided kinds take the largest centred square: a 100 by 60 control gives a side of
    // 60 at (20, 0).
    if (square) {
        const int side = std::min(w, h);
        x = (w - side) / 2;
        y = (h - side) / 2;
        w = h = side;
    }
    // Width and height of the corner ellipse: 0 leaves square corners, the full size makes an
    // oval, and a quarter of the shorter side rounds them, 10 for 80 by 40.
    int ew = 0, eh = 0;
    if (kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle) {
        ew = w;
        eh = h;
    } else if (kind_ == ShapeKind::RoundedRectangle || kind_ == ShapeKind::RoundedSquare) {
        ew = eh = std::min(w, h) / 4;
    }
    auto figure = [&](int inset, Colour c) {
        s.SelectPen({c, 1, false});
        s.SelectBrush({c, false});
        // The corners shrink by the inset on both sides, which keeps the border even around the
        // curve: a corner of 10 inside a border of 3 becomes 4. Small corners stop at 0.
        s.RoundRect(x + inset, y + inset, x + w - inset, y + h - inset, std::max(0, ew - 2 * inset),
                    std::max(0, eh - 2 * inset));
    };
    const bool see_through = fill_style_ != 0 && back_style_ != 1;
    // A solid FillStyle wins over BackStyle, so BackColor shows only when the fill is transparent.
    const Colour inside = fill_style_ == 0 ? fill_colour_
                          : see_through    ? s.BackColor()
                                           : back_colour_;
    if (border_style_ != 0) {
        figure(0, border_colour_);
        // A border that meets in the middle leaves no inside: at 10 pixels across, a width of 5
        // fills the whole figure with the border colour.
        if (2 * border_width_ < std::min(w, h)) figure(border_width_, inside);
    } else if (!see_through) {
        figure(0, inside);
    }
}

const PropertyTable<Control>& ShapeControl::properties() const {
    static const PropertyTable<Control> table(
        LightControl::properties(),
        {
            prop::set("Shape", &ShapeControl::SetShape, prop::clamped<ShapeKind, 0, 5>),
            prop::set("BorderColor", &ShapeControl::SetBorderColor),
            prop::set("BorderWidth", &ShapeControl::SetBorderWidth),
            prop::set("BorderStyle", &ShapeControl::SetBorderStyle),
            prop::set("FillStyle", &ShapeControl::SetFillStyle),
            prop::set("FillColor", &ShapeControl::SetFillColor),
            prop::set("BackStyle", &ShapeControl::SetBackStyle),
            prop::set("BackColor", &ShapeControl::SetBackColor),
        });
    return table;
}

} // namespace vx
