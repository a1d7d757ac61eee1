#pragma once
// Many circles drawn together: the same pixels as Surface::Circle for each in turn, but row by
// row, every circle's spans on a row before the next row. Concentric rings then cost one pass
// down the image instead of one per ring, each a new cache line per row.
#include "colour.h"

#include <optional>
#include <vector>

namespace vx {

class Surface;

struct CircleSpec {
    double x = 0, y = 0, r = 0; // as Circle takes them, in the surface's units
    std::optional<Colour> colour;
};

void draw_circles(Surface& s, const std::vector<CircleSpec>& circles);

} // namespace vx
