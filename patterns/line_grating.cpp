#include "patterns/line_grating.h"

#include "runtime/surface.h"

#include <algorithm>

namespace vx {

// Each line covers the full height; the loop goes on until the counter has passed the right
// edge. Only the first period of rows is drawn line by line: drawing every column down the
// whole screen touches a new cache line with every pixel, while the rows below are copies of
// that band, made from rows still in the cache. The pixels are the same either way.
void DrawVerticalLines(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    const int band = std::min<int>(h, period);
    if (band <= 0) return;
    for (int x = 0; x <= w; x += period) s.Line(x, 0, x, band - 1);
    if (band == h) return;
    s.image().repeat_rows(band);
    s.add_damage({0, band, w, h - band});
}

// Each line runs from the left edge to one pixel beyond the right, until the counter has
// passed the bottom edge.
void DrawHorizontalLines(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    for (int y = 0; y <= h; y += period) s.Line(0, y, w, y);
}

// Only the horizontal lines whose pixels reach into the first period of rows are drawn: the
// rest would be covered by that band's copies.
void DrawLineMesh(Surface& s, int16_t period) {
    if (period < 1) return;
    s.SetScaleMode(ScaleMode::Pixels);
    const int w = s.pixel_width(), h = s.pixel_height();
    const int last = std::min(h, period + s.DrawWidth());
    for (int y = 0; y <= last; y += period) s.Line(0, y, w, y);
    DrawVerticalLines(s, period);
}

} // namespace vx
