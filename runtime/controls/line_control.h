#pragma once
// The line control: a straight line from (X1, Y1) to (X2, Y2) in its container, drawn as
// the system's pen draws one (the end point itself left out), BorderWidth pixels wide.
// It never takes the pointer.
#include "runtime/controls/light_control.h"

namespace vx {

class LineControl : public LightControl {
public:
    explicit LineControl(std::string name, int index = -1);

    bool takes_pointer() const override { return false; }

    // In the container's scale.
    double X1() const;
    double Y1() const;
    double X2() const;
    double Y2() const;
    void SetX1(double v);
    void SetY1(double v);
    void SetX2(double v);
    void SetY2(double v);
    // The end points in container pixels.
    Point start() const { return a_; }
    Point end() const { return b_; }
    void set_points(Point a, Point b);

    Colour BorderColor() const { return colour_; }
    void SetBorderColor(Colour c);
    int BorderWidth() const { return width_; }
    void SetBorderWidth(int w);
    // 0 transparent; 1 solid and 6 inside solid draw the line (the dashed styles too, solid).
    int BorderStyle() const { return style_; }
    void SetBorderStyle(int s);

    const PropertyTable<Control>& properties() const override;

protected:
    void paint(Surface& s) override;

private:
    void place();

    Point a_, b_;
    Colour colour_ = sys::WindowText;
    int width_ = 1;
    int style_ = 1;
};

} // namespace vx
