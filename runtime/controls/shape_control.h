#pragma once
// The shape control: a rectangle, square, oval, circle, rounded rectangle or rounded square
// with a border BorderWidth pixels wide, kept inside the control (so BorderStyle 1 and 6 look
// alike), over an inside that is see-through, BackColor (BackStyle 1) or FillColor
// (FillStyle 0). It never takes the pointer.
#include "runtime/controls/light_control.h"

namespace vx {

enum class ShapeKind {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5
};

class ShapeControl : public LightControl {
public:
    explicit ShapeControl(std::string name, int index = -1);

    bool takes_pointer() const override { return false; }

    ShapeKind Shape() const { return kind_; }
    void SetShape(ShapeKind k);
    Colour BorderColor() const { return border_colour_; }
    void SetBorderColor(Colour c);
    int BorderWidth() const { return border_width_; }
    void SetBorderWidth(int w);
    int BorderStyle() const { return border_style_; } // 0 transparent, else drawn solid
    void SetBorderStyle(int s);
    int FillStyle() const { return fill_style_; } // 0 solid, 1 transparent
    void SetFillStyle(int s);
    Colour FillColor() const { return fill_colour_; }
    void SetFillColor(Colour c);
    int BackStyle() const { return back_style_; } // 0 transparent, 1 opaque
    void SetBackStyle(int s);
    Colour BackColor() const { return back_colour_; }
    void SetBackColor(Colour c);

    const PropertyTable<Control>& properties() const override;

protected:
    void paint(Surface& s) override;

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    Colour border_colour_ = sys::WindowText;
    int border_width_ = 1;
    int border_style_ = 1;
    int fill_style_ = 1;
    Colour fill_colour_ = 0;
    int back_style_ = 0;
    Colour back_colour_ = sys::WindowBackground;
};

} // namespace vx
