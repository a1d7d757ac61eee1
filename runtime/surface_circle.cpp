// Circle: a true circle on screen whatever the scale, from per-row spans so that the cost
// follows the visible rows, not the radius.
#include "circle_batch.h"
#include "rounding.h"
#include "surface.h"
#include "surface_raster.h"

#include <algorithm>
#include <cmath>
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

// One circle as the spans of each row it covers.
class Ring {
public:
    Ring(const Surface& s, const CircleSpec& spec) {
        c_ = raster::clamp_far({s.px_x(spec.x), s.px_y(spec.y)});
        R_ = std::min<int64_t>(
            raster::kFar, CLng(std::fabs(s.ScaleX(spec.r, ScaleMode::User, ScaleMode::Pixels))));
        w_ = s.DrawWidth();
        // The disc: pixels whose centre lies closer than about R + 1/2 (d^2 < R^2 + R),
        // which makes its edge the thin ring a midpoint circle draws. Radius 0 is the centre
        // pixel alone.
        limit_ = R_ > 0 ? R_ * R_ + R_ - 1 : 0;
        const int64_t reach = R_ + w_;
        dy_lo_ = std::max<int64_t>(-reach, -int64_t{c_.y});
        dy_hi_ = std::min<int64_t>(reach, int64_t{s.pixel_height()} - 1 - c_.y);
        solid_ = s.FillStyle() == FillStyle::Solid;
        fill_ = to_pixel(resolve_colour(s.FillColor()));
        ink_ = to_pixel(resolve_colour(spec.colour.value_or(s.ForeColor())));
    }
    // The rows drawn, on the image.
    int64_t first_row() const { return c_.y + dy_lo_; }
    int64_t last_row() const { return c_.y + dy_hi_; }

    // Calls span(row, from, to, pixel) for row's runs, inclusive, in the order Circle draws
    // them: the fill, then the outline. Rows come one after another from the first: the
    // half-widths of a row and its neighbours slide down with them, one new one a row.
    template <class Span> void row(int y, Span&& span) {
        const int64_t dy = int64_t{y} - c_.y;
        if (dy != next_dy_) {
            above_ = half(dy - 1);
            here_ = half(dy);
        } else {
            above_ = here_;
            here_ = below_;
        }
        below_ = half(dy + 1, here_);
        next_dy_ = dy + 1;
        if (solid_ && here_ >= 0) span(y, c_.x - here_, c_.x + here_, fill_);
        if (w_ == 1) {
            // The disc's edge: an 8-connected ring one pixel thick, symmetric in all octants.
            raster::outline_rows(
                y, y,
                [&](int r) {
                    const int64_t h = r < y ? above_ : r > y ? below_ : here_;
                    return raster::RowSpan{static_cast<int>(c_.x - h), static_cast<int>(c_.x + h)};
                },
                [&](int r, int from, int to) { span(r, from, to, ink_); }, [](int, int, int) {});
            return;
        }
        // Wider outlines: the solid ring of pixels whose centre lies between R - w/2 and
        // R + w/2, thick enough at every angle to leave no holes.
        const int64_t outer = (2 * R_ + w_) * (2 * R_ + w_);
        const int64_t inner = 2 * R_ > w_ ? (2 * R_ - w_) * (2 * R_ - w_) : 0;
        const int64_t n = outer - 4 * dy * dy; // 4 dx^2 < n
        if (n <= 0) return;
        const int64_t o = raster::isqrt((n - 1) / 4);
        const int64_t i = inner_half_width(inner - 4 * dy * dy);
        if (i > o) return;
        if (i == 0) {
            span(y, c_.x - o, c_.x + o, ink_);
        } else {
            span(y, c_.x - o, c_.x - i, ink_);
            span(y, c_.x + i, c_.x + o, ink_);
        }
    }

private:
    // The disc's half-width on row dy, -1 where the row misses it; found from the
    // neighbouring row's in a few steps where it can be, which it mostly can.
    int64_t half(int64_t dy, int64_t near = -1) const {
        const int64_t n = limit_ - dy * dy;
        if (n < 0) return -1;
        for (int step = 0; near >= 0 && step < 4; ++step) {
            if (near * near > n)
                --near;
            else if ((near + 1) * (near + 1) <= n)
                ++near;
            else
                return near;
        }
        return raster::isqrt(n);
    }

    Point c_;
    int64_t R_ = 0, limit_ = 0, dy_lo_ = 0, dy_hi_ = -1;
    int64_t above_ = -1, here_ = -1, below_ = -1, next_dy_ = INT64_MIN;
    int w_ = 1;
    bool solid_ = false;
    Pixel fill_ = 0, ink_ = 0;
};

} // namespace

void draw_circles(Surface& s, const std::vector<CircleSpec>& circles) {
    if (circles.empty()) return;
    std::vector<Ring> rings;
    rings.reserve(circles.size());
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (const CircleSpec& spec : circles) {
        rings.emplace_back(s, spec);
        top = std::min(top, rings.back().first_row());
        bottom = std::max(bottom, rings.back().last_row());
    }
    // The pixels are looked up once for all the circles; a span is a few pixels of one row,
    // written straight into it. What each circle wrote is recorded apart: concentric sets
    // far apart leave the surface between them known to be clear.
    Image* image = nullptr;
    const int width = s.pixel_width();
    auto write = [&](int y, int64_t from, int64_t to, Pixel p) -> Rect {
        const int x0 = static_cast<int>(std::max<int64_t>(from, 0));
        const int x1 = static_cast<int>(std::min<int64_t>(to, width - 1));
        if (x1 < x0) return {};
        if (!image) image = &s.pixels();
        std::fill(image->row(y) + x0, image->row(y) + x1 + 1, p);
        return {x0, y, x1 - x0 + 1, 1};
    };
    std::vector<Rect> wrote(rings.size());
    for (int64_t y = std::max<int64_t>(top, 0); y <= bottom; ++y)
        for (size_t i = 0; i < rings.size(); ++i)
            if (y >= rings[i].first_row() && y <= rings[i].last_row())
                rings[i].row(static_cast<int>(y), [&](int row, int64_t from, int64_t to, Pixel p) {
                    wrote[i] = wrote[i].united(write(row, from, to, p));
                });
    for (const Rect& r : wrote) s.add_damage(r);
    s.SetCurrentX(circles.back().x);
    s.SetCurrentY(circles.back().y);
}

void Surface::Circle(double x, double y, double r, std::optional<Colour> colour) {
    draw_circles(*this, {{x, y, r, colour}});
}

} // namespace vx
