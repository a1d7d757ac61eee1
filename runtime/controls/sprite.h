#pragma once
// The look of a lightweight control (label, line, shape, image, frame): drawn once per
// change with the ordinary surface operations, then laid over whatever lies behind it on
// every composition. The drawing is done twice, on a black and on a white scratch surface:
// the pixels that come out alike are the control's, the others let the background show.
// That is exact because nothing is anti-aliased and nothing reads the pixels it draws on.
// Painting with the scratch surface's BackColor() leaves pixels see-through.
// What is kept is the control's pixels as spans of each row: a frame or a shape is mostly
// runs of one colour, so it costs a few bytes a row instead of five a pixel, and laying it
// is a fill a run.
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
    // Pixels x to x + length - 1 of a row: all of colour, or (literal >= 0) the ones kept from
    // literals_[literal] on.
    struct Span {
        int x = 0;
        int length = 0;
        int literal = -1;
        Pixel colour = 0;
    };

    void rebuild(Size size, const Painter& paint);

    Size size_;
    std::vector<Span> spans_;
    std::vector<uint32_t> row_start_; // the first span of each row, and one past the last
    std::vector<Pixel> literals_;
    bool valid_ = false;
};

} // namespace vx
