#pragma once
// The classic 3-D edges of Windows 95/98 controls, drawn with the system colours into an
// image and kept strictly inside clip.
#include "runtime/colour.h"
#include "runtime/geometry.h"
#include "runtime/image.h"

namespace vx::bevel {

inline Rect inset(Rect r, int d) {
    return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

void fill(Image& img, Rect r, Colour c, Rect clip);
// A one-pixel outline: top and left in one colour, bottom and right in another.
void outline(Image& img, Rect r, Colour top_left, Colour bottom_right, Rect clip);

enum class Edge {
    Sunken,     // the client edge of list and text boxes (2 pixels)
    Raised,     // push buttons, scroll arrows and thumbs (2 pixels)
    Etched,     // group frames (2 pixels)
    ThinSunken, // status panels (1 pixel)
    ThinRaised, // (1 pixel)
};
// Draws the edge on r's border; returns the rectangle inside it.
Rect edge(Image& img, Rect r, Edge e, Rect clip);

// Every other pixel of r's outline, as the system marks the focus.
void focus_rect(Image& img, Rect r, Colour c, Rect clip);

} // namespace vx::bevel
