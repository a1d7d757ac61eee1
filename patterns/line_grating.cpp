#include "patterns/line_grating.h"

#include "runtime/surface.h"

#include <algorithm>

namespace vx {

namespace {
// Rows drawn together: a band this high stays in the cache while every column is drawn over
// it. A whole column at a time would walk the full image once per line (8 to 10 fills' worth
// of memory traffic at 4K); the pixels are the same either way.
constexpr int kBandRows = 16;
} // namespace

// Each line covers the full height, band by band; the loop goes on until the counter has
// passed the right edge.
void DrawVerticalLines(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    for (int top = 0; top < h; top += kBandRows) {
        const int bottom = std::min(h, top + kBandRows) - 1;
        for (int x = 0; x <= w; x += period) s.Line(x, top, x, bottom);
    }
}

// Each line runs from the left edge to one pixel beyond the right, until the counter has
// passed the bottom edge.
void DrawHorizontalLines(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    for (int y = 0; y <= h; y += period) s.Line(0, y, w, y);
}

} // namespace vx
