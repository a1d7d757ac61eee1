/*
 * Packs an image row by row into one array of words and writes it back out. A row is stored as
 * colour runs or, when runs would save nothing, as its plain pixels. A second array holds each
 * row's start, so equal neighbouring rows share one stored copy. Unpacking follows those starts
 * and picks a fill, a copy of the row above or a run loop for each row.
 */
#include "packed_image.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {
// Cannot clash with a run count, which stays below half the row's width.
constexpr uint32_t kRawRow = 0xFFFFFFFFu;

int run_count(const Pixel* row, int width) {
    int runs = 1;
    for (int x = 1; x < width; ++x) runs += row[x] != row[x - 1];
    return runs;
}
} // namespace

PackedImage::PackedImage(const Image& image) : PackedImage(image, image.rect()) {}

PackedImage::PackedImage(const Image& image, Rect area) {
    area = area.intersected(image.rect());
    if (area.empty()) return;
    width_ = area.width;
    height_ = area.height;
    row_at_.resize(static_cast<size_t>(height_));
    const size_t row_bytes = static_cast<size_t>(width_) * sizeof(Pixel);
    for (int y = 0; y < height_; ++y) {
        const Pixel* row = image.row(area.y + y) + area.x;
        // Steps back by the source's full width, not the packed one, to reach the same columns one
        // row up.
        if (y > 0 && std::memcmp(row, row - image.width(), row_bytes) == 0) {
            row_at_[y] = row_at_[y - 1];
            continue;
        }
        row_at_[y] = static_cast<uint32_t>(words_.size());
        const int runs = run_count(row, width_);
        // Runs cost two words each: at width 8, 4 runs take as much as raw pixels (9 words with
        // the header), 3 runs only 7.
        if (2 * static_cast<size_t>(runs) >= static_cast<size_t>(width_)) {
            words_.push_back(kRawRow);
            words_.insert(words_.end(), row, row + width_);
            continue;
        }
        words_.push_back(static_cast<uint32_t>(runs));
        int start = 0;
        // Goes one past the last pixel so that the final run is written too; the width test comes
        // first and keeps that pixel unread.
        for (int x = 1; x <= width_; ++x) {
            if (x < width_ && row[x] == row[start]) continue;
            words_.push_back(static_cast<uint32_t>(x - start));
            words_.push_back(row[start]);
            start = x;
        }
    }
}

PackedImage PackedImage::uniform(int width, int height, Colour colour) {
    PackedImage p;
    if (width <= 0 || height <= 0) return p;
    p.width_ = width;
    p.height_ = height;
    p.words_ = {1, static_cast<uint32_t>(width), to_pixel(colour)};
    // Every row starts at word 0, the single stored run.
    p.row_at_.assign(static_cast<size_t>(height), 0);
    return p;
}

void PackedImage::unpack_into(Image& image) const {
    if (image.size() == size()) unpack_at(image, {0, 0});
}

void PackedImage::unpack_at(Image& image, Point at) const {
    const Rect area{at.x, at.y, width_, height_};
    if (area.empty() || image.rect().intersected(area) != area) return;
    const size_t row_bytes = static_cast<size_t>(width_) * sizeof(Pixel);
    for (int y = 0; y < height_; ++y) {
        Pixel* out = image.row(at.y + y) + at.x;
        const uint32_t* first = words_.data() + row_at_[y];
        if (*first == 1) { // one colour: a fill only writes, where a copy would read too
            std::fill_n(out, first[1], first[2]);
            continue;
        }
        // An equal start means the row just written above holds the same pixels.
        if (y > 0 && row_at_[y] == row_at_[y - 1]) {
            std::memcpy(out, out - image.width(), row_bytes);
            continue;
        }
        const uint32_t* w = first;
        if (*w == kRawRow) {
            std::memcpy(out, w + 1, row_bytes);
            continue;
        }
        const uint32_t runs = *w++;
        for (uint32_t i = 0; i < runs; ++i, w += 2) out = std::fill_n(out, w[0], w[1]);
    }
}

Image PackedImage::unpack() const {
    Image image(width_, height_);
    unpack_into(image);
    return image;
}

} // namespace vx
