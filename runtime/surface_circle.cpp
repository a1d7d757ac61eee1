// Circle: a true circle on screen whatever the scale, from per-row spans so that the cost
// follows the visible rows, not the radius.
#include "rounding.h"
#include "surface.h"
#include "surface_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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
    const int64_t reach = R + w;
    const int64_t dy_lo = std::max<int64_t>(-reach, -int64_t{c.y});
    const int64_t dy_hi = std::min<int64_t>(reach, int64_t{pixel_height()} - 1 - c.y);
    // The half-widths of the rows drawn and their neighbours, once per distance from the
    // centre: the outline asks for each row three times, and rows above and below the centre
    // mirror each other.
    const int64_t near =
        dy_lo - 1 <= 0 && dy_hi + 1 >= 0 ? 0 : std::min(std::abs(dy_lo - 1), std::abs(dy_hi + 1));
    const int64_t far = std::max(std::abs(dy_lo - 1), std::abs(dy_hi + 1));
    std::vector<int64_t> halves;
    if (dy_lo <= dy_hi) {
        halves.resize(static_cast<size_t>(far - near + 1));
        for (int64_t d = near; d <= far; ++d) {
            const int64_t n = limit - d * d;
            halves[static_cast<size_t>(d - near)] = n < 0 ? -1 : raster::isqrt(n);
        }
    }
    auto half = [&](int64_t dy) { return halves[static_cast<size_t>(std::abs(dy) - near)]; };
    // The pixels are looked up, and the damage recorded, once per circle rather than per span.
    Image* image = nullptr;
    Rect touched;
    auto span = [&](int64_t dy, int64_t from, int64_t to, Pixel p) {
        if (!image) image = &pixels();
        touched = touched.united(raster::fill(
            *image,
            Rect::from_edges(static_cast<int>(c.x + from), static_cast<int>(c.y + dy),
                             static_cast<int>(c.x + to + 1), static_cast<int>(c.y + dy + 1)),
            p));
    };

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
    } else {
        // Wider outlines: the solid ring of pixels whose centre lies between R - w/2 and
        // R + w/2, thick enough at every angle to leave no holes.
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
    add_damage(touched);
}

} // namespace vx
