#pragma once
// Pixel-level primitives shared by the surface's operations. Everything here works in
// pixels, clips to the image, and returns the rectangle it may have touched so the caller
// can record the damage.
#include "geometry.h"
#include "image.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vx::raster {

// The w x w square that a pen of width w stamps on point p: offset -(w/2), so widths 1 and
// 3 are centred and width 2 reaches one pixel up and left.
inline Rect stamp(Point p, int w) {
    return {p.x - w / 2, p.y - w / 2, w, w};
}

// Keeps absurd coordinates (a saturated conversion) from overflowing rectangle arithmetic;
// anything this far out is off every image anyway.
constexpr int kFar = 1 << 29;
inline Point clamp_far(Point p) {
    return {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)};
}

// Fills r (clipped) with p; returns the clipped rectangle.
Rect fill(Image& img, Rect r, Pixel p);

// floor(sqrt(n)), 0 for n <= 0.
int64_t isqrt(int64_t n);

// floor(num / den) for den > 0.
inline int64_t floor_div(int64_t num, int64_t den) {
    return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// Calls fn(x, y) for each pixel of the straight line from a to b: along the major axis one
// pixel per step, the other coordinate the nearest to the exact line (exact halves go to the
// larger coordinate). The pixels depend only on the two end points, not on the direction.
// Without include_end the pixel of b is left out. Only steps whose major coordinate lies in
// [lo, hi] are visited, so a line far outside the image costs nothing.
template <class F>
void line_points(Point a, Point b, bool include_end, int lo_x, int hi_x, int lo_y, int hi_y,
                 F&& fn) {
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Walk from the end with the smaller major coordinate; the rounding is symmetric.
    Point s = a, e = b;
    if (x_major ? b.x < a.x : b.y < a.y) std::swap(s, e);
    const int64_t major_len = x_major ? int64_t{e.x} - s.x : int64_t{e.y} - s.y;
    const int64_t minor_len = x_major ? int64_t{e.y} - s.y : int64_t{e.x} - s.x;
    const int start = x_major ? s.x : s.y;
    const int end = x_major ? e.x : e.y;
    int from = std::max(start, x_major ? lo_x : lo_y);
    int to = std::min(end, x_major ? hi_x : hi_y);
    const int skip = include_end ? INT32_MIN : (x_major ? b.x : b.y);
    for (int m = from; m <= to; ++m) {
        if (m == skip) continue;
        int n;
        if (major_len == 0) {
            n = x_major ? s.y : s.x;
        } else {
            const int64_t num = (int64_t{m} - start) * minor_len;
            n = static_cast<int>((x_major ? s.y : s.x) +
                                 floor_div(2 * num + major_len, 2 * major_len));
        }
        if (x_major)
            fn(m, n);
        else
            fn(n, m);
    }
}

// One run of a region on a row, from..to inclusive; empty when to < from.
struct RowSpan {
    int from = 0;
    int to = -1;
    bool empty() const { return to < from; }
};

// Splits a region given as one span per row (span_of(y) for every y; empty outside the
// region) into its outline, the pixels with a 4-neighbour outside the region, and the rest.
// Calls edge(y, from, to) and inside(y, from, to) with inclusive runs, for rows y0..y1.
// The outline of a convex region is a closed 8-connected ring, one pixel thick but for a
// corner pixel where it turns.
template <class SpanOf, class Edge, class Inside>
void outline_rows(int y0, int y1, SpanOf&& span_of, Edge&& edge, Inside&& inside) {
    for (int y = y0; y <= y1; ++y) {
        const RowSpan s = span_of(y);
        if (s.empty()) continue;
        const RowSpan up = span_of(y - 1), down = span_of(y + 1);
        int lo = s.from + 1, hi = s.to - 1;
        if (up.empty() || down.empty()) {
            hi = lo - 1;
        } else {
            lo = std::max({lo, up.from, down.from});
            hi = std::min({hi, up.to, down.to});
        }
        if (hi < lo) {
            edge(y, s.from, s.to);
            continue;
        }
        edge(y, s.from, lo - 1);
        inside(y, lo, hi);
        edge(y, hi + 1, s.to);
    }
}

// The rectangle a horizontal or vertical line of w x w stamps from a to b covers (b's stamp
// left out without include_end, a == b then covering nothing).
Rect straight_line_rect(Point a, Point b, int w, bool include_end);

// A line of w x w stamps in colour p (see line_points); horizontal and vertical lines are
// single rectangle fills.
Rect stamped_line(Image& img, Point a, Point b, int w, Pixel p, bool include_end);

// A rectangle to fill and its pixel.
struct Fill {
    Rect rect;
    Pixel pixel = 0;
};

// The same pixels as filling each rectangle in turn, but band by band of rows, every
// rectangle over one band before the next band: a run of narrow vertical lines then walks
// down the image once, not once each. A fill that the next one covers whole is skipped.
// Returns the rectangle touched.
Rect fill_in_bands(Image& img, const std::vector<Fill>& fills);

} // namespace vx::raster
