#pragma once
// A 32-bit pixel image. Pixels are stored as 0x00RRGGBB (XRGB8888), the layout of the
// screens we present to, so a finished frame goes out without conversion; the API speaks
// the program's 0x00BBGGRR colours.
#include "colour.h"
#include "geometry.h"
#include "pixel_memory.h"

#include <cstddef>
#include <cstdint>

namespace vx {

using Pixel = uint32_t;

constexpr Pixel to_pixel(Colour rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
constexpr Colour to_colour(Pixel p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

class Image {
public:
    Image() = default;
    Image(int width, int height, Colour fill = 0);
    Image(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image other) noexcept;
    ~Image();
    // Pixels that live elsewhere (a window's own buffer), rows packed without padding. The
    // image reads and writes them in place and never frees them; a copy owns its pixels, and
    // a resize to another size leaves them for pixels of its own.
    static Image borrowing(Pixel* pixels, int width, int height);
    bool borrowed() const { return pixels_ && !owned_; }

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect rect() const { return {0, 0, width_, height_}; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Colour at (x, y); 0 outside the image.
    Colour at(int x, int y) const { return contains(x, y) ? to_colour(row(y)[x]) : 0; }
    void set(int x, int y, Colour rgb) {
        if (contains(x, y)) row(y)[x] = to_pixel(rgb);
    }

    Pixel* row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_ + static_cast<size_t>(y) * width_; }
    Pixel* data() { return pixels_; }
    const Pixel* data() const { return pixels_; }
    int stride_bytes() const { return width_ * 4; }

    void resize(int width, int height, Colour fill = 0);
    void fill(Colour rgb) { fill_rect(rect(), rgb); }
    void fill_rect(Rect r, Colour rgb);
    // Copies src_rect of src to (dx, dy), clipped to both images.
    void blit(const Image& src, Rect src_rect, int dx, int dy);
    void blit(const Image& src, int dx, int dy) { blit(src, src.rect(), dx, dy); }
    // Repeats the first band rows down the rest of the image: a pattern that repeats every
    // band rows is drawn once and copied, each copy from rows still in the cache.
    void repeat_rows(int band);

    friend bool operator==(const Image& a, const Image& b);

private:
    size_t count() const { return static_cast<size_t>(width_) * height_; }
    void release();

    int width_ = 0;
    int height_ = 0;
    Pixel* pixels_ = nullptr; // allocate_pixels: zeroed, so black needs no fill
    bool owned_ = true;
};

} // namespace vx
