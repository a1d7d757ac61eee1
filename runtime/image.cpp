/*
 * Manages a packed pixel buffer that is either owned or borrowed, and fills and copies rectangles
 * in it. The owned_ flag decides whether release frees the buffer. The drawing calls clip first
 * and then work row by row without further checks.
 */
#include "image.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vx {

Image::Image(int width, int height, Colour fill) {
    resize(width, height, fill);
}

// The copy owns its pixels even when other borrows, since owned_ keeps its default. An image
// without pixels still passes on its width and height.
Image::Image(const Image& other) : width_(other.width_), height_(other.height_) {
    if (count() == 0) return;
    pixels_ = static_cast<Pixel*>(allocate_pixels(count() * sizeof(Pixel)));
    std::memcpy(pixels_, other.pixels_, count() * sizeof(Pixel));
}

Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::exchange(other.pixels_, nullptr)), owned_(std::exchange(other.owned_, true)) {}

// The by-value parameter leaves with the old buffer and its destructor releases it, which also
// covers self-assignment. Assigning to a borrowing image swaps the view out and leaves the
// borrowed pixels unwritten.
Image& Image::operator=(Image other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(pixels_, other.pixels_);
    std::swap(owned_, other.owned_);
    return *this;
}

Image Image::borrowing(Pixel* pixels, int width, int height) {
    Image view;
    if (!pixels || width <= 0 || height <= 0) return view;
    view.pixels_ = pixels;
    view.width_ = width;
    view.height_ = height;
    view.owned_ = false;
    return view;
}

Image::~Image() {
    release();
}

void Image::release() {
    if (pixels_ && owned_) free_pixels(pixels_, count() * sizeof(Pixel));
    pixels_ = nullptr;
    owned_ = true;
    width_ = height_ = 0;
}

bool operator==(const Image& a, const Image& b) {
    return a.size() == b.size() &&
           (a.count() == 0 || std::memcmp(a.pixels_, b.pixels_, a.count() * sizeof(Pixel)) == 0);
}

void Image::resize(int width, int height, Colour fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    const Pixel p = to_pixel(fill);
    // Owned pixels are reused whenever the count matches, so 4x6 becomes 6x4 without allocating. A
    // borrowed buffer is kept only for exactly the same shape.
    if (static_cast<size_t>(width) * height != count() || !pixels_ ||
        (!owned_ && (width != width_ || height != height_))) {
        release();
        if (static_cast<size_t>(width) * height == 0) {
            width_ = width, height_ = height;
            return;
        }
        pixels_ = static_cast<Pixel*>(allocate_pixels(static_cast<size_t>(width) * height * 4));
        width_ = width, height_ = height;
        if (p != 0) std::fill_n(pixels_, count(), p);
        return;
    }
    width_ = width, height_ = height;
    // Reused memory holds old pixels, so even black must be written here.
    std::fill_n(pixels_, count(), p);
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
    // Shifts the source by whatever clipping cut off the destination: with dx = -3, dst.x is 0 and
    // reading starts 3 columns further in.
    const int sx = src_rect.x + (dst.x - dx), sy = src_rect.y + (dst.y - dy);
    for (int y = 0; y < dst.height; ++y)
        std::memcpy(row(dst.y + y) + dst.x, src.row(sy + y) + sx,
                    static_cast<size_t>(dst.width) * 4);
}

void Image::repeat_rows(int band) {
    if (band <= 0 || band >= height_) return;
    const size_t bytes = static_cast<size_t>(width_) * sizeof(Pixel);
    // With band 2 and height 5, rows 2, 3 and 4 copy rows 0, 1 and 0.
    for (int y = band; y < height_; ++y) std::memcpy(row(y), row(y % band), bytes);
}

} // namespace vx
