/*
 * Integer points, sizes and rectangles passed by value, with the clipping and merging arithmetic
 * that drawing and hit testing rest on. Nothing is normalised: a negative width or height is kept
 * and counts as empty.
 */
#pragma once
#include <algorithm>

namespace vx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(Size, Size) = default;
};

// Half-open: covers columns x .. x+width-1 and rows y .. y+height-1.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int left() const { return x; }
    int top() const { return y; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    Rect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    // Rectangles that merely touch give the all-zero rectangle. {0,0,10,10} with {6,4,10,10} gives
    // {6,4,4,6}.
    Rect intersected(const Rect& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // An empty side is skipped, so growing an area from a default Rect doesn't drag it to the
    // origin.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        int l = std::min(x, o.x), t = std::min(y, o.y);
        int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    static Rect from_edges(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace vx
