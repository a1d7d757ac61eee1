/*
 * Each edge is made of one or two nested one-pixel outlines, and each outline of four thin fills.
 * All of those pixels therefore pass through fill, which cuts the rectangle to clip and resolves
 * the colour. The focus rectangle sets single pixels instead and does its own clipping.
 */
#include "runtime/controls/bevel.h"

namespace vx::bevel {

void fill(Image& img, Rect r, Colour c, Rect clip) {
    img.fill_rect(r.intersected(clip), resolve_colour(c));
}

void outline(Image& img, Rect r, Colour top_left, Colour bottom_right, Rect clip) {
    if (r.empty()) return;
    // The top and left strips stop one pixel short and the bottom and right strips run full
    // length, so the bottom-left and top-right corners take bottom_right. In a 10 by 10 rectangle
    // at 0,0 the top strip covers x 0 to 8.
    fill(img, {r.x, r.y, r.width - 1, 1}, top_left, clip);
    fill(img, {r.x, r.y, 1, r.height - 1}, top_left, clip);
    fill(img, {r.x, r.bottom() - 1, r.width, 1}, bottom_right, clip);
    fill(img, {r.right() - 1, r.y, 1, r.height}, bottom_right, clip);
}

Rect edge(Image& img, Rect r, Edge e, Rect clip) {
    switch (e) {
    case Edge::Sunken:
        outline(img, r, sys::ButtonShadow, sys::ButtonHighlight, clip);
        outline(img, inset(r, 1), sys::DarkShadow3D, sys::Light3D, clip);
        return inset(r, 2);
    case Edge::Raised:
        outline(img, r, sys::Light3D, sys::DarkShadow3D, clip);
        outline(img, inset(r, 1), sys::ButtonHighlight, sys::ButtonShadow, clip);
        return inset(r, 2);
    case Edge::Etched:
        outline(img, r, sys::ButtonShadow, sys::ButtonHighlight, clip);
        outline(img, inset(r, 1), sys::ButtonHighlight, sys::ButtonShadow, clip);
        return inset(r, 2);
    case Edge::ThinSunken:
        outline(img, r, sys::ButtonShadow, sys::ButtonHighlight, clip);
        return inset(r, 1);
    case Edge::ThinRaised:
        outline(img, r, sys::ButtonHighlight, sys::ButtonShadow, clip);
        return inset(r, 1);
    }
    return r;
}

void focus_rect(Image& img, Rect r, Colour c, Rect clip) {
    if (r.empty()) return;
    const Colour rgb = resolve_colour(c);
    const Rect area = clip.intersected(img.rect());
    auto dot = [&](int x, int y) {
        // Parity is taken on image coordinates, not on r's corner: (4, 2) is drawn and (5, 2) is
        // not. A corner visited by both loops gets the same answer twice.
        if (area.contains({x, y}) && ((x + y) & 1) == 0) img.set(x, y, rgb);
    };
    for (int x = r.x; x < r.right(); ++x) dot(x, r.y), dot(x, r.bottom() - 1);
    for (int y = r.y; y < r.bottom(); ++y) dot(r.x, y), dot(r.right() - 1, y);
}

} // namespace vx::bevel
