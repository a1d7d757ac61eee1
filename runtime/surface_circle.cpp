// Circle: a true circle on screen whatever the scale, from per-row spans so that the cost
// follows the visible rows, not the radius.
#include "rounding.h"
#include "surface.h"
#include "surface_raster.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Smallest d >= 0 with 4 d^2 >= m.
int64_t inner_half_width(int64_t m) {
    if (m <= 0) return 0;
    const int64_t q = (m + 3) / 4;
    int64_t s = raster::isqrt(q);
    if (s * s < q) ++s;
    return s;
}

} // namespace

void Surface::Circle(double x, double y, double r, std::optional<Colour> colour) {
    current_x_ = x;
    current_y_ = y;
    const Point c = raster::clamp_far({px_x(x), px_y(y)});
    const int64_t R = std::min<int64_t>(
        raster::kFar, CLng(std::fabs(ScaleX(r, vx::ScaleMode::User, vx::ScaleMode::Pixels))));
    const int w = draw_width_;
    // The disc: pixels whose centre lies closer than about R + 1/2 (d^2 < R^2 + R), which
    // makes its edge the thin ring a midpoint circle draws. Its half-width on row dy, -1
    // where the row misses it. Radius 0 is the centre pixel alone.
    const int64_t limit = R > 0 ? R * R + R - 1 : 0;
    auto half = [limit](int64_t dy) -> int64_t {
        const int64_t n = limit - dy * dy;
        return n < 0 ? -1 : raster::isqrt(n);
    };
    auto span = [&](int64_t dy, int64_t from, int64_t to, Pixel p) {
        add_damage(raster::fill(
            pixels(),
            Rect::from_edges(static_cast<int>(c.x + from), static_cast<int>(c.y + dy),
                             static_cast<int>(c.x + to + 1), static_cast<int>(c.y + dy + 1)),
            p));
    };
    const int64_t reach = R + w;
    const int64_t dy_lo = std::max<int64_t>(-reach, -int64_t{c.y});
    const int64_t dy_hi = std::min<int64_t>(reach, int64_t{pixel_height()} - 1 - c.y);

    if (fill_style_ == vx::FillStyle::Solid) {
        const Pixel fp = to_pixel(resolve_colour(fill_));
        for (int64_t dy = dy_lo; dy <= dy_hi; ++dy)
            if (const int64_t h = half(dy); h >= 0) span(dy, -h, h, fp);
    }

    const Pixel p = to_pixel(resolve_colour(colour.value_or(fore_)));
    if (w == 1) {
        // The disc's edge: an 8-connected ring one pixel thick, symmetric in all octants.
        raster::outline_rows(
            static_cast<int>(c.y + dy_lo), static_cast<int>(c.y + dy_hi),
            [&](int row) {
                const int64_t h = half(int64_t{row} - c.y);
                return raster::RowSpan{static_cast<int>(c.x - h), static_cast<int>(c.x + h)};
            },
            [&](int row, int from, int to) { span(row - c.y, from - c.x, to - c.x, p); },
            [](int, int, int) {});
        return;
    }
    // Wider outlines: the solid ring of pixels whose centre lies between R - w/2 and R + w/2,
    // thick enough at every angle to leave no holes.
    const int64_t outer = (2 * R + w) * (2 * R + w);
    const int64_t inner = 2 * R > w ? (2 * R - w) * (2 * R - w) : 0;
    for (int64_t dy = dy_lo; dy <= dy_hi; ++dy) {
        const int64_t n = outer - 4 * dy * dy; // 4 dx^2 < n
        if (n <= 0) continue;
        const int64_t o = raster::isqrt((n - 1) / 4);
        const int64_t i = inner_half_width(inner - 4 * dy * dy);
        if (i > o) continue;
        if (i == 0) {
            span(dy, -o, o, p);
        } else {
            span(dy, -o, -i, p);
            span(dy, i, o, p);
        }
    }
}

} // namespace vx
