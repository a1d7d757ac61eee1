#include "surface_raster.h"

#include <algorithm>
#include <cmath>

namespace vx::raster {

Rect fill(Image& img, Rect r, Pixel p) {
    r = r.intersected(img.rect());
    if (r.empty()) return r;
    if (r.width == 1) {
        // A vertical run: a strided walk down one column.
        Pixel* px = img.row(r.y) + r.x;
        // Stepping by the image width relies on rows following each other in memory without
        // padding.
        for (int y = 0; y < r.height; ++y, px += img.width()) *px = p;
        return r;
    }
    for (int y = r.y; y < r.bottom(); ++y) std::fill_n(img.row(y) + r.x, r.width, p);
    return r;
}

int64_t isqrt(int64_t n) {
    if (n <= 0) return 0;
    // The double only gives a first guess, since large values of n lose low bits in the
    // conversion; the two loops correct it to the exact floor.
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

Rect straight_line_rect(Point a, Point b, int w, bool include_end) {
    if (a == b && !include_end) return {};
    Point lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    // Only the end at b moves in, by one pixel. From x = 5 to x = 2 with w = 1, lo.x becomes 3 and
    // columns 3 to 5 are covered.
    if (!include_end) {
        if (a.y == b.y)
            (b.x > a.x ? hi.x : lo.x) += (b.x > a.x ? -1 : 1);
        else
            (b.y > a.y ? hi.y : lo.y) += (b.y > a.y ? -1 : 1);
    }
    const Rect s = stamp(lo, w);
    return Rect::from_edges(s.x, s.y, hi.x - lo.x + s.right(), hi.y - lo.y + s.bottom());
}

Rect stamped_line(Image& img, Point a, Point b, int w, Pixel p, bool include_end) {
    if (a == b && !include_end) return {};
    // A straight run: one rectangle covering every stamp.
    if (a.y == b.y || a.x == b.x) return fill(img, straight_line_rect(a, b, w, include_end), p);
    // Only the steps whose stamps can reach the image are walked.
    const int lo_x = -w, hi_x = img.width() + w, lo_y = -w, hi_y = img.height() + w;
    Rect touched;
    if (w == 1) {
        // The walk limits just the major coordinate, and with some slack, so each pixel still
        // needs the contains test before it is written.
        line_points(a, b, include_end, lo_x, hi_x, lo_y, hi_y, [&](int x, int y) {
            if (img.contains(x, y)) {
                img.row(y)[x] = p;
                touched = touched.united({x, y, 1, 1});
            }
        });
    } else {
        line_points(a, b, include_end, lo_x, hi_x, lo_y, hi_y, [&](int x, int y) {
            touched = touched.united(fill(img, stamp({x, y}, w), p));
        });
    }
    return touched;
}

Rect fill_in_bands(Image& img, const std::vector<Fill>& fills) {
    std::vector<Fill> shown;
    shown.reserve(fills.size());
    Rect all;
    for (size_t i = 0; i < fills.size(); ++i) {
        const Rect r = fills[i].rect.intersected(img.rect());
        if (r.empty()) continue;
        if (i + 1 < fills.size() && fills[i + 1].rect.intersected(r) == r) continue;
        shown.push_back({r, fills[i].pixel});
        all = all.united(r);
    }
    if (shown.empty()) return all;
    // Rectangles a few cache lines wide and more go row by row: a row is then written left to
    // right as a plain fill writes it, the order memory streams best. Narrow ones (a run of
    // one-pixel vertical lines) go in bands of rows enough to keep a band's cache lines, and
    // its pages in the TLB, while each is walked down the band.
    int64_t area = 0, rows = 0;
    for (const Fill& f : shown) {
        area += int64_t{f.rect.width} * f.rect.height;
        rows += f.rect.height;
    }
    constexpr int kWide = 16;
    const int band_rows = area >= kWide * rows ? 1 : 32;
    // Each band lists the rectangles over it, in their order: a band visits only those, so
    // a gradient of a line a row costs a look at each line once, not once a band.
    auto band_of = [&](int y) { return static_cast<size_t>((y - all.y) / band_rows); };
    std::vector<size_t> starts(band_of(all.bottom() - 1) + 2, 0);
    for (const Fill& f : shown)
        for (size_t b = band_of(f.rect.y); b <= band_of(f.rect.bottom() - 1); ++b) ++starts[b + 1];
    for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<uint32_t> over(starts.back());
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t b = band_of(shown[i].rect.y); b <= band_of(shown[i].rect.bottom() - 1); ++b)
            over[next[b]++] = static_cast<uint32_t>(i);
    for (size_t b = 0; b + 1 < starts.size(); ++b) {
        const int top = all.y + static_cast<int>(b) * band_rows;
        const Rect band{all.x, top, all.width, std::min(band_rows, all.bottom() - top)};
        for (size_t k = starts[b]; k < starts[b + 1]; ++k) {
            const Fill& f = shown[over[k]];
            fill(img, f.rect.intersected(band), f.pixel);
        }
    }
    return all;
}

} // namespace vx::raster
