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
    // The square that holds every pixel of the circle, each of its sides touched: the
    // disc's, or a wide outline's (4 d^2 < (2R + w)^2). Empty where the image cuts it.
    Rect uncut(Size image) const {
        const int64_t h = w_ == 1 ? R_ : raster::isqrt(((2 * R_ + w_) * (2 * R_ + w_) - 1) / 4);
        if (c_.x - h < 0 || c_.y - h < 0 || c_.x + h >= image.width || c_.y + h >= image.height)
            return {};
        return {static_cast<int>(c_.x - h), static_cast<int>(c_.y - h), static_cast<int>(2 * h + 1),
                static_cast<int>(2 * h + 1)};
    }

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
            // The disc's edge, its pixels with a 4-neighbour outside: an 8-connected ring one
            // pixel thick, symmetric in all octants. Inside it lies what the rows above and
            // below both hold (the outline of a region given by its rows, raster::outline_rows,
            // written out for a span centred on every row).
            if (here_ < 0) return;
            const int64_t inside = std::min({here_ - 1, above_, below_});
            if (inside < 0) {
                span(y, c_.x - here_, c_.x + here_, ink_);
            } else {
                span(y, c_.x - here_, c_.x - inside - 1, ink_);
                span(y, c_.x + inside + 1, c_.x + here_, ink_);
            }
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
    // A circle the image does not cut writes its square, every span whole.
    struct Bounds {
        int left = INT32_MAX, right = INT32_MIN, top = 0, bottom = 0;
    };
    std::vector<Bounds> wrote(rings.size());
    std::vector<char> uncut(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        if (const Rect r = rings[i].uncut({width, s.pixel_height()}); !r.empty()) {
            wrote[i] = {r.x, r.right() - 1, r.y, r.bottom() - 1};
            uncut[i] = 1;
        }
    // Most spans of a thin ring are one pixel: a plain store, not a fill's setup.
    auto put = [](Pixel* px, int n, Pixel p) {
        if (n == 1)
            *px = p;
        else
            std::fill_n(px, n, p);
    };
    // Each row visits only the circles that cover it, in the order given: a ring's pixels
    // lie over those of the rings before it.
    std::vector<size_t> by_top(rings.size()), active;
    for (size_t i = 0; i < rings.size(); ++i) by_top[i] = i;
    std::stable_sort(by_top.begin(), by_top.end(), [&](size_t a, size_t b) {
        return rings[a].first_row() < rings[b].first_row();
    });
    size_t next = 0;
    int64_t first_end = INT64_MAX; // the last row of the circle that ends first
    for (int64_t y = std::max<int64_t>(top, 0); y <= bottom; ++y) {
        if (first_end < y) {
            std::erase_if(active, [&](size_t i) { return rings[i].last_row() < y; });
            first_end = INT64_MAX;
            for (const size_t i : active) first_end = std::min(first_end, rings[i].last_row());
        }
        for (; next < by_top.size() && rings[by_top[next]].first_row() <= y; ++next) {
            const size_t i = by_top[next];
            if (rings[i].last_row() < y) continue;
            active.insert(std::lower_bound(active.begin(), active.end(), i), i);
            first_end = std::min(first_end, rings[i].last_row());
        }
        for (const size_t i : active) {
            if (uncut[i]) {
                if (!image) image = &s.pixels();
                rings[i].row(static_cast<int>(y), [&](int row, int64_t from, int64_t to, Pixel p) {
                    put(image->row(row) + from, static_cast<int>(to - from + 1), p);
                });
                continue;
            }
            rings[i].row(static_cast<int>(y), [&](int row, int64_t from, int64_t to, Pixel p) {
                const int x0 = static_cast<int>(std::max<int64_t>(from, 0));
                const int x1 = static_cast<int>(std::min<int64_t>(to, width - 1));
                if (x1 < x0) return;
                if (!image) image = &s.pixels();
                put(image->row(row) + x0, x1 - x0 + 1, p);
                Bounds& b = wrote[i];
                if (b.left > b.right) b.top = row;
                b.left = std::min(b.left, x0);
                b.right = std::max(b.right, x1);
                b.bottom = row;
            });
        }
    }
    for (const Bounds& b : wrote)
        if (b.left <= b.right)
            s.add_damage(Rect::from_edges(b.left, b.top, b.right + 1, b.bottom + 1));
    s.SetCurrentX(circles.back().x);
    s.SetCurrentY(circles.back().y);
}

void Surface::Circle(double x, double y, double r, std::optional<Colour> colour) {
    draw_circles(*this, {{x, y, r, colour}});
}

} // namespace vx
