// FloodFill bounded by a colour: iterative scanline fill, one span at a time, so that a
// large area cannot exhaust the stack.
#include "surface.h"

#include <vector>

namespace vx {

void Surface::FloodFill(int x, int y, Colour boundary) {
    if (brush_.hollow || !image_.contains(x, y)) return;
    constexpr Pixel kRgb = 0x00FFFFFF;
    const Pixel stop = to_pixel(resolve_colour(boundary));
    const Pixel paint = to_pixel(resolve_colour(brush_.colour));
    const int W = image_.width(), H = image_.height();
    // Filled pixels need not differ from unfilled ones, so visits are kept apart.
    std::vector<bool> seen(static_cast<size_t>(W) * H);
    auto open = [&](int px, int py) {
        return !seen[static_cast<size_t>(py) * W + px] && (image_.row(py)[px] & kRgb) != stop;
    };
    if (!open(x, y)) return;

    int min_x = x, max_x = x, min_y = y, max_y = y;
    std::vector<Point> seeds{{x, y}};
    while (!seeds.empty()) {
        const Point p = seeds.back();
        seeds.pop_back();
        if (!open(p.x, p.y)) continue;
        int l = p.x, r = p.x;
        while (l > 0 && open(l - 1, p.y)) --l;
        while (r < W - 1 && open(r + 1, p.y)) ++r;
        Pixel* row = image_.row(p.y);
        for (int i = l; i <= r; ++i) {
            row[i] = paint;
            seen[static_cast<size_t>(p.y) * W + i] = true;
        }
        min_x = std::min(min_x, l);
        max_x = std::max(max_x, r);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
        // One seed for each run of open pixels above and below the span (4-connected).
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= H) continue;
            for (int i = l; i <= r; ++i) {
                if (!open(i, ny)) continue;
                seeds.push_back({i, ny});
                while (i <= r && open(i, ny)) ++i;
            }
        }
    }
    add_damage(Rect::from_edges(min_x, min_y, max_x + 1, max_y + 1));
}

} // namespace vx
