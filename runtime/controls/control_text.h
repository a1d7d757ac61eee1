#pragma once
// Text as the standard controls draw it.
#include "runtime/font.h"
#include "runtime/surface.h"

#include <string_view>

namespace vx {

// Alignment as label, text box and status panel number it: 0 left, 1 right, 2 centre.
unsigned dt_alignment(int alignment);

// Draws text in font and colour inside r with the DrawText flags (dt::...).
void draw_text(Surface& s, const FontSpec& font, Colour colour, std::string_view text, Rect r,
               unsigned flags);

// The size text takes with those flags; width limits the lines when dt::WordBreak is set.
Size measure_text(const FontSpec& font, std::string_view text, unsigned flags, int width);

// One line's height in the font, in pixels.
int line_height(const FontSpec& font);

} // namespace vx
