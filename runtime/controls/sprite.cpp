/*
 * Turns a painter's drawing into per-row spans of opaque pixels and lays those spans over a target
 * image. A render call rebuilds the spans first if the sprite was invalidated or the size differs;
 * otherwise it reuses them and the painter does not run.
 */
#include "runtime/controls/sprite.h"

#include <algorithm>

namespace vx {

namespace {

// A run of one colour this long is kept as a fill; shorter ones (text) as the pixels.
constexpr int kFillRun = 4;

Image drawn_on(Colour back, Size size, const Sprite::Painter& paint) {
    Surface s;
    s.SetBackColor(back);
    s.resize(size.width, size.height);
    s.SetScaleMode(ScaleMode::Pixels);
    paint(s);
    return std::move(s.image());
}

} // namespace

void Sprite::rebuild(Size size, const Painter& paint) {
    const Image dark = drawn_on(RGB(0, 0, 0), size, paint);
    const Image light = drawn_on(RGB(255, 255, 255), size, paint);
    size_ = size;
    spans_.clear();
    literals_.clear();
    // One entry more than there are rows, so row y's spans run from row_start_[y] up to
    // row_start_[y + 1]; an empty row has both equal.
    row_start_.assign(1, 0);
    auto add = [&](int x, int length, Pixel colour) {
        // Null until the current row has a span, so kept pixels never continue a span of the row
        // above. Runs of 1 pixel at x 3 and 2 at x 4 become one span: x 3, length 3.
        Span* last = spans_.size() > row_start_.back() ? &spans_.back() : nullptr;
        if (length >= kFillRun) {
            spans_.push_back({x, length, -1, colour});
            return;
        }
        // Short pieces next to each other make one span of kept pixels.
        if (!last || last->literal < 0 || last->x + last->length != x) {
            spans_.push_back({x, 0, static_cast<int>(literals_.size()), 0});
            // Taken again because push_back may have moved the spans.
            last = &spans_.back();
        }
        literals_.insert(literals_.end(), static_cast<size_t>(length), colour);
        last->length += length;
    };
    for (int y = 0; y < size.height; ++y) {
        const Pixel* d = dark.row(y);
        const Pixel* l = light.row(y);
        // Runs of one colour that both drawings agree on are the control's.
        for (int x = 0; x < size.width;) {
            if (d[x] != l[x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < size.width && d[end] == d[x] && l[end] == d[x]) ++end;
            add(x, end - x, d[x]);
            x = end;
        }
        row_start_.push_back(static_cast<uint32_t>(spans_.size()));
    }
    spans_.shrink_to_fit();
    literals_.shrink_to_fit();
    valid_ = true;
}

void Sprite::render(Image& target, Point origin, Rect clip, Size size, const Painter& paint) {
    if (!valid_ || size_ != size) rebuild(size, paint);
    // Being inside the control's own rectangle also keeps sy a valid index into row_start_.
    const Rect area =
        clip.intersected(target.rect()).intersected({origin.x, origin.y, size.width, size.height});
    for (int y = area.y; y < area.bottom(); ++y) {
        const int sy = y - origin.y;
        Pixel* dst = target.row(y);
        for (uint32_t i = row_start_[sy]; i < row_start_[sy + 1]; ++i) {
            const Span& s = spans_[i];
            // With origin.x 10, a span at x 3 of length 5 covers 13 to 17; if area starts at 15,
            // copying begins 2 pixels into its literals.
            const int from = std::max(origin.x + s.x, area.x);
            const int to = std::min(origin.x + s.x + s.length, area.right());
            if (from >= to) continue;
            if (s.literal < 0)
                std::fill(dst + from, dst + to, s.colour);
            else
                std::copy_n(literals_.data() + s.literal + (from - origin.x - s.x), to - from,
                            dst + from);
        }
    }
}

} // namespace vx
