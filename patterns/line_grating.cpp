#include "patterns/line_grating.h"

#include "runtime/surface.h"

#include <algorithm>

namespace vx {

namespace {
// About this many rows are drawn line by line; the rest are copies of them. Drawing every
// column down the whole screen touches a new cache line with every pixel and reads the
// image back before writing it (four fills' worth of time at 4K); copying whole rows does
// neither. The pixels are the same either way.
constexpr int kBandRows = 64;
} // namespace

// Each line covers the full height; the loop goes on until the counter has passed the right
// edge. The band is a whole number of periods, so anything under the lines that repeats
// with the period (see the header) repeats with the band as well.
void DrawVerticalLines(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    const int band = std::min(h, (kBandRows + period - 1) / period * period);
    if (band <= 0) return;
    for (int x = 0; x <= w; x += period) s.Line(x, 0, x, band - 1);
    Surface first(w, band);
    first.BitBlt(0, 0, w, band, s, 0, 0);
    for (int top = band; top < h; top += band) s.BitBlt(0, top, w, band, first, 0, 0);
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
