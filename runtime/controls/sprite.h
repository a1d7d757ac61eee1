#pragma once
// The look of a lightweight control (label, line, shape, image, frame): drawn once per
// change with the ordinary surface operations, then laid over whatever lies behind it on
// every composition. The drawing is done twice, on a black and on a white scratch surface:
// the pixels that come out alike are the control's, the others let the background show.
// That is exact because nothing is anti-aliased and nothing reads the pixels it draws on.
// Painting with the scratch surface's BackColor() leaves pixels see-through.
#include "runtime/image.h"
#include "runtime/surface.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

class Sprite {
public:
    using Painter = std::function<void(Surface&)>;

    // The next render draws afresh.
    void invalidate() { valid_ = false; }
    // Lays the control's pixels (size, drawn by paint on demand) at origin in target, only
    // inside clip.
    void render(Image& target, Point origin, Rect clip, Size size, const Painter& paint);

private:
    void rebuild(Size size, const Painter& paint);

    Image pixels_;
    std::vector<uint8_t> mask_;
    bool valid_ = false;
};

} // namespace vx
