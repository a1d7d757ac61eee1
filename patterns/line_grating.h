#pragma once
// One-pixel lines repeated every `period` pixels over a whole surface, in its ForeColor:
// the gratings of the resolution-lines and moire screens. Both switch the surface to pixels;
// the first line lies on the left (top) edge and the lines reach the right (bottom) edge.
#include <cstdint>

namespace vx {

class Surface;

// Draws the lines over a first band of rows and repeats that band down the surface, so what
// lies under the lines must repeat every `period` rows: a cleared surface, or horizontal
// lines of the same period (the moire mesh).
void DrawVerticalLines(Surface& s, int16_t period);
void DrawHorizontalLines(Surface& s, int16_t period);
// The moire mesh: the horizontal lines, then the vertical ones over them, as the two above
// called in that order draw it.
void DrawLineMesh(Surface& s, int16_t period);

} // namespace vx
