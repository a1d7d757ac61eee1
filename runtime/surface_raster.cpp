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
        for (int y = 0; y < r.height; ++y, px += img.width()) *px = p;
        return r;
    }
    for (int y = r.y; y < r.bottom(); ++y) std::fill_n(img.row(y) + r.x, r.width, p);
    return r;
}

int64_t isqrt(int64_t n) {
    if (n <= 0) return 0;
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

Rect stamped_line(Image& img, Point a, Point b, int w, Pixel p, bool include_end) {
    if (a == b && !include_end) return {};
    if (a.y == b.y || a.x == b.x) {
        // A straight run: one rectangle covering every stamp.
        Point lo{std::min(a.x, b.x), std::min(a.y, b.y)},
            hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        if (!include_end) {
            if (a.y == b.y)
                (b.x > a.x ? hi.x : lo.x) += (b.x > a.x ? -1 : 1);
            else
                (b.y > a.y ? hi.y : lo.y) += (b.y > a.y ? -1 : 1);
        }
        const Rect s = stamp(lo, w);
        return fill(
            img, Rect::from_edges(s.x, s.y, hi.x - lo.x + s.right(), hi.y - lo.y + s.bottom()), p);
    }
    // Only the steps whose stamps can reach the image are walked.
    const int lo_x = -w, hi_x = img.width() + w, lo_y = -w, hi_y = img.height() + w;
    Rect touched;
    if (w == 1) {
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

} // namespace vx::raster
