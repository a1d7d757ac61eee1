#pragma once
// Where a surface was drawn on since it was last cleared, as a few rectangles that hold every
// drawn pixel (they may hold more). A box's four sides stay four thin strips: one bounding
// rectangle would claim everything inside them.
#include "geometry.h"

#include <array>
#include <cstdint>

namespace vx {

class DrawnArea {
public:
    static constexpr int kMaxRects = 16;

    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }

    void add(Rect r) {
        if (r.empty()) return;
        for (int i = 0; i < count_; ++i)
            if (rects_[i].intersected(r) == r) return;
        if (count_ < kMaxRects) {
            rects_[count_++] = r;
            return;
        }
        // Full: r joins the rectangle it grows least.
        int best = 0;
        int64_t least = -1;
        for (int i = 0; i < count_; ++i) {
            const int64_t growth = area(rects_[i].united(r)) - area(rects_[i]);
            if (least < 0 || growth < least) least = growth, best = i;
        }
        rects_[best] = rects_[best].united(r);
        // What the grown rectangle now holds need not be kept apart.
        int kept = 0;
        for (int i = 0; i < count_; ++i)
            if (i == best || rects_[best].intersected(rects_[i]) != rects_[i])
                rects_[kept++] = rects_[i];
        count_ = kept;
    }

    // The rectangles' areas added up (what lies in two counts twice).
    int64_t total_area() const {
        int64_t sum = 0;
        for (int i = 0; i < count_; ++i) sum += area(rects_[i]);
        return sum;
    }

    bool touches(Rect r) const {
        for (int i = 0; i < count_; ++i)
            if (!rects_[i].intersected(r).empty()) return true;
        return false;
    }

    // Keeps only what lies inside bounds.
    void clip(Rect bounds) {
        int kept = 0;
        for (int i = 0; i < count_; ++i)
            if (const Rect r = rects_[i].intersected(bounds); !r.empty()) rects_[kept++] = r;
        count_ = kept;
    }

    template <class F> void for_each(F f) const {
        for (int i = 0; i < count_; ++i) f(rects_[i]);
    }

private:
    static int64_t area(Rect r) { return int64_t{r.width} * r.height; }

    std::array<Rect, kMaxRects> rects_{};
    int count_ = 0;
};

} // namespace vx
