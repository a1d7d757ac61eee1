// The device's rectangles and block transfers, in pixels with right and bottom exclusive.
#include "surface.h"
#include "surface_raster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vx {
namespace {

// How far row j of a rounded corner is inset from the side, for a corner ellipse of
// ew x eh pixels: the first pixel whose centre lies inside the ellipse inscribed in that
// ew x eh box. Exact in integers, so the four corners mirror each other pixel for pixel.
int corner_inset(int j, int ew, int eh) {
    if (ew <= 0 || eh <= 0 || 2 * j >= eh) return 0;
    const int64_t Y = 2 * int64_t{j} - (eh - 1);
    const int64_t e2 = int64_t{eh} * eh;
    const int64_t n = int64_t{ew} * ew * (e2 - Y * Y); // X^2 eh^2 < n inside
    const int64_t a = raster::isqrt((n - 1) / e2);     // largest |X| inside
    const int64_t gap = ew - 1 - a;
    return gap <= 0 ? 0 : static_cast<int>((gap + 1) / 2);
}

} // namespace

void Surface::RoundRect(int left, int top, int right, int bottom, int ew, int eh) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const Point tl = raster::clamp_far({left, top}), br = raster::clamp_far({right, bottom});
    const int W = br.x - tl.x, H = br.y - tl.y;
    if (W <= 0 || H <= 0) return;
    ew = std::min(std::abs(ew), W);
    eh = std::min(std::abs(eh), H);
    // Insets of the corner rows, computed once for the top and mirrored to the bottom.
    std::vector<int> inset(static_cast<size_t>((eh + 1) / 2));
    for (size_t j = 0; j < inset.size(); ++j) inset[j] = corner_inset(static_cast<int>(j), ew, eh);
    auto span_of = [&](int y) {
        const int j = y - tl.y;
        if (j < 0 || j >= H) return raster::RowSpan{};
        const auto k = static_cast<size_t>(std::min(j, H - 1 - j));
        const int in = k < inset.size() ? inset[k] : 0;
        return raster::RowSpan{tl.x + in, br.x - 1 - in};
    };
    const int y0 = std::max(tl.y, 0), y1 = std::min(br.y - 1, pixel_height() - 1);
    // Rows just outside the image still count as neighbours for the outline.
    const bool fill = !brush_.hollow;
    const Pixel bp = to_pixel(resolve_colour(brush_.colour));
    const Pixel pp = to_pixel(resolve_colour(pen_.colour));
    const int w = std::max(1, pen_.width);
    std::vector<Rect> edges;
    raster::outline_rows(
        y0, y1, span_of,
        [&](int y, int from, int to) {
            if (pen_.null) {
                if (fill)
                    add_damage(
                        raster::fill(pixels(), Rect::from_edges(from, y, to + 1, y + 1), bp));
            } else {
                const Rect s = raster::stamp({from, y}, w);
                edges.push_back({s.x, s.y, to - from + w, w});
            }
        },
        [&](int y, int from, int to) {
            if (fill)
                add_damage(raster::fill(pixels(), Rect::from_edges(from, y, to + 1, y + 1), bp));
        });
    // The outline goes over the inside, as a wide pen overlaps it.
    for (const Rect& e : edges) add_damage(raster::fill(pixels(), e, pp));
}

void Surface::FillRect(Rect r, Colour colour) {
    add_damage(raster::fill(pixels(), r, to_pixel(resolve_colour(colour))));
}

void Surface::PatBlt(Rect r) {
    if (brush_.hollow) return;
    add_damage(raster::fill(pixels(), r, to_pixel(resolve_colour(brush_.colour))));
}

void Surface::BitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                     RasterOp op) {
    if (op == RasterOp::PatCopy) {
        PatBlt({dx, dy, w, h});
        return;
    }
    // Clip the source to its image and the destination to ours, keeping them aligned.
    const int ox = dx - sx, oy = dy - sy;
    const Rect d = Rect{sx, sy, w, h}
                       .intersected(src.pixels().rect())
                       .translated(ox, oy)
                       .intersected(pixels().rect());
    if (d.empty()) return;
    Rect s = d.translated(-ox, -oy);
    // A copy within one image may overlap itself: take the source first.
    Image copy;
    const Image* from = &src.pixels();
    if (from == &pixels()) {
        copy = Image(s.width, s.height);
        copy.blit(pixels(), s, 0, 0);
        from = &copy;
        s = {0, 0, s.width, s.height};
    }
    for (int y = 0; y < d.height; ++y) {
        const Pixel* in = from->row(s.y + y) + s.x;
        Pixel* out = pixels().row(d.y + y) + d.x;
        switch (op) {
        case RasterOp::Copy:
            std::copy_n(in, d.width, out);
            break;
        case RasterOp::And:
            for (int x = 0; x < d.width; ++x) out[x] &= in[x];
            break;
        case RasterOp::Or:
            for (int x = 0; x < d.width; ++x) out[x] |= in[x];
            break;
        case RasterOp::Xor:
            for (int x = 0; x < d.width; ++x) out[x] ^= in[x];
            break;
        case RasterOp::PatCopy:
            break;
        }
    }
    add_damage(d);
}

} // namespace vx
