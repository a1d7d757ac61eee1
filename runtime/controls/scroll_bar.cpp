/*
 * Works out where a scroll bar's parts lie, turns a thumb position back into a row and paints the
 * result. It keeps no state: the caller passes the same total and page to layout() and
 * pos_for_thumb(), which are each other's inverse up to rounding.
 */
#include "runtime/controls/scroll_bar.h"

#include "runtime/controls/bevel.h"
#include "runtime/rounding.h"

#include <algorithm>

namespace vx::scroll_bar {

Parts layout(Rect bar, int total, int page, int pos) {
    Parts p;
    p.bar = bar;
    // A bar lower than two full buttons splits its height between them: 20 pixels give two of 10
    // and no track.
    const int button = std::min(kWidth, bar.height / 2);
    p.up = {bar.x, bar.y, bar.width, button};
    p.down = {bar.x, bar.bottom() - button, bar.width, button};
    p.track = Rect::from_edges(bar.x, p.up.bottom(), bar.right(), p.down.y);
    const int range = total - page;
    // Also leaves the thumb empty when everything fits, which keeps range from being a zero
    // divisor below.
    if (p.track.height < kMinThumb || range <= 0) return p;
    const int len =
        std::clamp(p.track.height * page / std::max(1, total), kMinThumb, p.track.height);
    // A 100-pixel track with total 50, page 10 and pos 20 gives a thumb 20 long, 80 * 20 / 40 = 40
    // pixels down.
    const int y = p.track.y + CLng(static_cast<double>(p.track.height - len) * pos / range);
    p.thumb = {bar.x, y, bar.width, len};
    return p;
}

int pos_for_thumb(const Parts& p, int y, int total, int page) {
    const int range = total - page;
    const int travel = p.track.height - p.thumb.height;
    if (range <= 0 || travel <= 0) return 0;
    // The same numbers backwards: 40 pixels down gives 40 * 40 / 80 = row 20.
    return std::clamp(CLng(static_cast<double>(y - p.track.y) * range / travel), 0, range);
}

namespace {

// A solid triangle 7 pixels wide and 4 high, pointing up or down, centred in r.
void arrow(Image& img, Rect r, bool up) {
    const Colour ink = resolve_colour(sys::ButtonText);
    const int cx = r.x + r.width / 2, top = r.y + (r.height - 4) / 2;
    for (int i = 0; i < 4; ++i) {
        // Row widths run 1, 3, 5, 7 for up and the reverse for down.
        const int half = up ? i : 3 - i;
        img.fill_rect({cx - half, top + i, 2 * half + 1, 1}, ink);
    }
}

void button(Image& img, Rect r) {
    bevel::fill(img, r, sys::ButtonFace, r);
    bevel::edge(img, r, bevel::Edge::Raised, r);
}

} // namespace

void paint(Image& img, const Parts& p) {
    const Colour face = resolve_colour(sys::ButtonFace);
    const Colour light = resolve_colour(sys::ButtonHighlight);
    const Rect track = p.track.intersected(img.rect());
    for (int y = track.y; y < track.bottom(); ++y)
        for (int x = track.x; x < track.right(); ++x) img.set(x, y, ((x + y) & 1) ? face : light);
    button(img, p.up);
    button(img, p.down);
    arrow(img, p.up, true);
    arrow(img, p.down, false);
    if (!p.thumb.empty()) button(img, p.thumb);
}

} // namespace vx::scroll_bar
