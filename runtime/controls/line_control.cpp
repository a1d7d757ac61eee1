/*
 * A line is kept as two end points in the container's pixels, and its properties convert them to
 * and from the container's scale. Changing an end or the width goes through place(), which derives
 * the bounds from the points; colour and style only ask for a redraw. paint() shifts the points
 * back to the control's own corner before drawing.
 */
#include "runtime/controls/line_control.h"
#include "runtime/property_table.h"

#include "runtime/controls/control_text.h"

#include <algorithm>

namespace vx {

namespace {
// The w x w square a pen of width w covers around p (offset -(w/2), as the surface's pen).
Rect stamp(Point p, int w) {
    // The halving rounds down: at x 10 a pen of width 3 covers 9 to 11, and one of width 2 covers
    // 9 and 10.
    return {p.x - w / 2, p.y - w / 2, w, w};
}
} // namespace

LineControl::LineControl(std::string name, int index)
    : LightControl("Line", std::move(name), index) {}

// The control's bounds are exactly what the pen covers.
void LineControl::place() {
    // Uniting the squares at both ends makes the order of the points irrelevant and gives even a
    // level line some height. From (10, 10) to (50, 20) with width 3, the bounds start at (9, 9)
    // and measure 43 by 13.
    set_bounds(stamp(a_, width_).united(stamp(b_, width_)));
    // The bounds alone do not tell whether the look changed: (0, 0)-(10, 10) and (0, 10)-(10, 0)
    // share one rectangle but slope in opposite ways.
    changed();
}

void LineControl::set_points(Point a, Point b) {
    a_ = a;
    b_ = b;
    place();
}

double LineControl::X1() const {
    return container_scale().from_px_x(a_.x);
}
double LineControl::Y1() const {
    return container_scale().from_px_y(a_.y);
}
double LineControl::X2() const {
    return container_scale().from_px_x(b_.x);
}
double LineControl::Y2() const {
    return container_scale().from_px_y(b_.y);
}
void LineControl::SetX1(double v) {
    // Only the given coordinate is converted; the other three stay in pixels and so pick up no
    // rounding.
    set_points({container_scale().px_x(v), a_.y}, b_);
}
void LineControl::SetY1(double v) {
    set_points({a_.x, container_scale().px_y(v)}, b_);
}
void LineControl::SetX2(double v) {
    set_points(a_, {container_scale().px_x(v), b_.y});
}
void LineControl::SetY2(double v) {
    set_points(a_, {b_.x, container_scale().px_y(v)});
}

void LineControl::SetBorderColor(Colour c) {
    colour_ = c;
    changed();
}
void LineControl::SetBorderWidth(int w) {
    // At least one pixel, so that stamp() never yields an empty square, even for 0 or a negative
    // width.
    width_ = std::max(1, w);
    place();
}
void LineControl::SetBorderStyle(int s) {
    style_ = s;
    changed();
}

void LineControl::paint(Surface& s) {
    if (style_ == 0) return;
    const Point o{bounds().x, bounds().y};
    s.SelectPen({colour_, width_, false});
    // The surface starts at the control's corner: with bounds at (9, 9), the end (10, 10) is drawn
    // at (1, 1).
    s.MoveTo(a_.x - o.x, a_.y - o.y);
    s.LineTo(b_.x - o.x, b_.y - o.y);
}

// Design positions are twips, whatever the container's scale.
const PropertyTable<Control>& LineControl::properties() const {
    // Builds the handler for one coordinate: it copies both ends, lets move overwrite a single
    // value with the converted pixels, and stores them through set_points, so the bounds follow
    // after each entry.
    auto end = [](auto move) {
        return [move](LineControl& l, std::string_view v) {
            Point a = l.a_, b = l.b_;
            move(a, b, layout::twips_to_px(v));
            l.set_points(a, b);
        };
    };
    static const PropertyTable<Control> table(
        LightControl::properties(),
        {
            prop::custom<LineControl>("X1", end([](Point& a, Point&, int px) { a.x = px; })),
            prop::custom<LineControl>("Y1", end([](Point& a, Point&, int px) { a.y = px; })),
            prop::custom<LineControl>("X2", end([](Point&, Point& b, int px) { b.x = px; })),
            prop::custom<LineControl>("Y2", end([](Point&, Point& b, int px) { b.y = px; })),
            prop::set("BorderColor", &LineControl::SetBorderColor),
            prop::set("BorderWidth", &LineControl::SetBorderWidth),
            prop::set("BorderStyle", &LineControl::SetBorderStyle),
        });
    return table;
}

} // namespace vx
