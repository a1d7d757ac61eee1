#pragma once
// A classic vertical scroll bar, as a list box shows it: raised arrow buttons at both ends,
// a dithered track and a raised thumb whose length tells how much of the list is shown.
#include "runtime/geometry.h"
#include "runtime/image.h"

namespace vx::scroll_bar {

constexpr int kWidth = 16;
constexpr int kMinThumb = 8;

struct Parts {
    Rect bar, up, down, track, thumb; // thumb empty when the track is too short for one
};

// The parts of a bar in `bar` for total rows of which page are shown from pos on
// (0 <= pos <= total - page).
Parts layout(Rect bar, int total, int page, int pos);
// The first row shown when the thumb's top edge is at y.
int pos_for_thumb(const Parts& p, int y, int total, int page);
void paint(Image& img, const Parts& p);

} // namespace vx::scroll_bar
