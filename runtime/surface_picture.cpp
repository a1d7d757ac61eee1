// Pictures on a surface: PaintPicture in user units, and the system's greyed look of a
// disabled icon in pixels.
#include "rounding.h"
#include "surface.h"
#include "surface_raster.h"

#include <cstring>
#include <vector>

namespace vx {

void Surface::PaintPicture(const Picture& p, double x, double y, std::optional<double> w,
                           std::optional<double> h) {
    if (!p.has_image()) return;
    const int sw = p.width_px(), sh = p.height_px();
    Point at = raster::clamp_far({px_x(x), px_y(y)});
    int dw = w ? CLng(ScaleX(*w, vx::ScaleMode::User, vx::ScaleMode::Pixels)) : sw;
    int dh = h ? CLng(ScaleY(*h, vx::ScaleMode::User, vx::ScaleMode::Pixels)) : sh;
    if (dw == 0 || dh == 0) return;
    dw = std::clamp(dw, -raster::kFar, raster::kFar);
    dh = std::clamp(dh, -raster::kFar, raster::kFar);
    // A negative extent mirrors the picture, reaching left (or up) from the point.
    const bool flip_x = dw < 0, flip_y = dh < 0;
    if (flip_x) at.x += dw, dw = -dw;
    if (flip_y) at.y += dh, dh = -dh;
    const Rect dest = Rect{at.x, at.y, dw, dh}.intersected(pixels().rect());
    if (dest.empty()) return;
    if (dw == sw && dh == sh && !flip_x && !flip_y && !p.has_mask()) {
        p.for_each_row([&](int sy, const Pixel* in) {
            const int y0 = at.y + sy;
            if (y0 >= dest.y)
                std::memcpy(pixels().row(y0) + dest.x, in + (dest.x - at.x),
                            sizeof(Pixel) * static_cast<size_t>(dest.width));
            return y0 + 1 < dest.bottom();
        });
        add_damage(dest);
        return;
    }
    const Image& src = p.image();
    // Nearest neighbour: each destination pixel takes the source pixel under its centre.
    std::vector<int> col(static_cast<size_t>(dest.width));
    for (int i = 0; i < dest.width; ++i) {
        const int64_t dx = dest.x + i - at.x;
        int sx = static_cast<int>((2 * dx + 1) * sw / (2 * int64_t{dw}));
        col[static_cast<size_t>(i)] = flip_x ? sw - 1 - sx : sx;
    }
    for (int y0 = dest.y; y0 < dest.bottom(); ++y0) {
        const int64_t dy = y0 - at.y;
        int sy = static_cast<int>((2 * dy + 1) * sh / (2 * int64_t{dh}));
        if (flip_y) sy = sh - 1 - sy;
        const Pixel* in = src.row(sy);
        Pixel* out = pixels().row(y0) + dest.x;
        for (int i = 0; i < dest.width; ++i) {
            const int sx = col[static_cast<size_t>(i)];
            if (p.opaque_at(sx, sy)) out[i] = in[sx];
        }
    }
    add_damage(dest);
}

void Surface::DrawDisabledPicture(const Picture& p, int x, int y) {
    if (!p.has_image()) return;
    // The shape is every visible pixel that is not white, as the system's monochrome
    // conversion over a white ground sees it: embossed, a highlight copy one pixel right
    // and down under a shadow copy.
    const Image& src = p.image();
    const Pixel white = to_pixel(RGB(255, 255, 255));
    auto stamp_shape = [&](int ox, int oy, Pixel colour) {
        for (int sy = 0; sy < src.height(); ++sy) {
            const int ty = oy + sy;
            if (ty < 0 || ty >= pixel_height()) continue;
            const Pixel* in = src.row(sy);
            Pixel* out = pixels().row(ty);
            for (int sx = 0; sx < src.width(); ++sx) {
                const int tx = ox + sx;
                if (tx < 0 || tx >= pixel_width()) continue;
                if (p.opaque_at(sx, sy) && (in[sx] & 0x00FFFFFF) != white) out[tx] = colour;
            }
        }
    };
    const Point at = raster::clamp_far({x, y});
    stamp_shape(at.x + 1, at.y + 1, to_pixel(resolve_colour(sys::ButtonHighlight)));
    stamp_shape(at.x, at.y, to_pixel(resolve_colour(sys::ButtonShadow)));
    add_damage({at.x, at.y, src.width() + 1, src.height() + 1});
}

} // namespace vx
