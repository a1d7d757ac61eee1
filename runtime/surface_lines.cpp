// Lines, boxes and points in user units, and the device's MoveTo/LineTo in pixels.
#include "surface.h"
#include "surface_raster.h"

#include <algorithm>
#include <vector>

namespace vx {
using raster::clamp_far;

namespace {
// A filled box from corner a to corner b: it covers its outline's stamps too.
Rect box_fill_rect(Point a, Point b, int w) {
    const Point lo{std::min(a.x, b.x), std::min(a.y, b.y)},
        hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Rect s = raster::stamp(lo, w);
    // The stamp at the top left corner, stretched by the distance to the other corner. With w = 3,
    // corners (2,2) and (5,4) give a stamp over 1..3 both ways, so the box covers x 1..6 and y
    // 1..5.
    return Rect::from_edges(s.x, s.y, hi.x - lo.x + s.right(), hi.y - lo.y + s.bottom());
}
} // namespace

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                   LineKind kind) {
    const Pixel p = to_pixel(resolve_colour(colour.value_or(fore_)));
    const Point a = clamp_far({px_x(x1), px_y(y1)}), b = clamp_far({px_x(x2), px_y(y2)});
    const int w = draw_width_;
    // The position keeps the user-unit end point as given, not the clamped pixel.
    current_x_ = x2;
    current_y_ = y2;
    if (kind == LineKind::Line) {
        add_damage(raster::stamped_line(pixels(), a, b, w, p, true));
        return;
    }
    if (kind == LineKind::BoxFill) {
        add_damage(raster::fill(pixels(), box_fill_rect(a, b, w), p));
        return;
    }
    // Sorted corners let the two points come in either order; the exclusive right and bottom edges
    // below need the + 1.
    const Point lo{std::min(a.x, b.x), std::min(a.y, b.y)},
        hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    // Line B: the inside takes FillColor first when FillStyle is solid.
    if (fill_style_ == vx::FillStyle::Solid)
        add_damage(raster::fill(pixels(), Rect::from_edges(lo.x, lo.y, hi.x + 1, hi.y + 1),
                                to_pixel(resolve_colour(fill_))));
    // The sides go on after the inside, so the outline lies over the fill. Each includes its end,
    // so a box with both corners on one pixel still draws a stamp.
    const Point tr{hi.x, lo.y}, bl{lo.x, hi.y};
    add_damage(raster::stamped_line(pixels(), lo, tr, w, p, true));
    add_damage(raster::stamped_line(pixels(), tr, hi, w, p, true));
    add_damage(raster::stamped_line(pixels(), hi, bl, w, p, true));
    add_damage(raster::stamped_line(pixels(), bl, lo, w, p, true));
}

// Gives the pixels of drawing the lines in turn, but gathers neighbouring rectangles into one
// banded fill. Whatever isn't a single rectangle flushes the batch first, or earlier rectangles
// would land on top of it.
void Surface::draw_lines(const std::vector<LineSpec>& lines) {
    std::vector<raster::Fill> straight;
    auto flush = [&] {
        if (!straight.empty()) add_damage(raster::fill_in_bands(pixels(), straight));
        straight.clear();
    };
    for (const LineSpec& l : lines) {
        if (l.kind == LineKind::Box) {
            flush();
            // Line also moves the current position, hence the continue.
            Line(l.x1, l.y1, l.x2, l.y2, l.colour, l.kind);
            continue;
        }
        const Point a = clamp_far({px_x(l.x1), px_y(l.y1)}),
                    b = clamp_far({px_x(l.x2), px_y(l.y2)});
        const Pixel p = to_pixel(resolve_colour(l.colour));
        if (l.kind == LineKind::BoxFill) {
            straight.push_back({box_fill_rect(a, b, draw_width_), p});
        } else if (a.x == b.x || a.y == b.y) {
            straight.push_back({raster::straight_line_rect(a, b, draw_width_, true), p});
        } else {
            flush();
            add_damage(raster::stamped_line(pixels(), a, b, draw_width_, p, true));
        }
        current_x_ = l.x2;
        current_y_ = l.y2;
    }
    // Draws the rectangles gathered since the last slanted line or outlined box.
    flush();
}

void Surface::PSet(double x, double y, std::optional<Colour> colour) {
    const Point pt = clamp_far({px_x(x), px_y(y)});
    add_damage(raster::fill(pixels(), raster::stamp(pt, draw_width_),
                            to_pixel(resolve_colour(colour.value_or(fore_)))));
    current_x_ = x;
    current_y_ = y;
}

void Surface::LineTo(int x, int y) {
    const Point from = point_;
    // The pen position moves even with a null pen, and is stored unclamped.
    point_ = {x, y};
    if (pen_.null) return;
    // The end pixel is left out, so a LineTo to the current point draws nothing.
    add_damage(raster::stamped_line(pixels(), clamp_far(from), clamp_far(point_),
                                    std::max(1, pen_.width), to_pixel(resolve_colour(pen_.colour)),
                                    false));
}

} // namespace vx
