#include "image.h"

#include <algorithm>
#include <cstring>

namespace vx {

Image::Image(int width, int height, Colour fill) {
    resize(width, height, fill);
}

void Image::resize(int width, int height, Colour fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, to_pixel(fill));
}

void Image::fill_rect(Rect r, Colour rgb) {
    r = r.intersected(rect());
    if (r.empty()) return;
    const Pixel p = to_pixel(rgb);
    for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.width, p);
}

void Image::blit(const Image& src, Rect src_rect, int dx, int dy) {
    src_rect = src_rect.intersected(src.rect());
    Rect dst = Rect{dx, dy, src_rect.width, src_rect.height}.intersected(rect());
    if (dst.empty()) return;
    const int sx = src_rect.x + (dst.x - dx), sy = src_rect.y + (dst.y - dy);
    for (int y = 0; y < dst.height; ++y)
        std::memcpy(row(dst.y + y) + dst.x, src.row(sy + y) + sx,
                    static_cast<size_t>(dst.width) * 4);
}

} // namespace vx
