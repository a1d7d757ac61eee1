#pragma once
// An image kept small while nobody sees it: each row as runs of one colour, and a row equal to
// the one above stored once. A test pattern is made of such runs, so a covered full-screen
// form costs kilobytes instead of a frame; a photograph costs its own size and a word a row.
#include "image.h"

#include <cstdint>
#include <vector>

namespace vx {

class PackedImage {
public:
    PackedImage() = default;
    explicit PackedImage(const Image& image);
    // The part area of image (clipped to it).
    PackedImage(const Image& image, Rect area);
    // Every pixel the one colour, as a fresh or cleared surface is.
    static PackedImage uniform(int width, int height, Colour colour);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    size_t bytes() const { return (words_.size() + row_at_.size()) * sizeof(uint32_t); }

    // Writes the pixels into an image of the same size (owned or borrowed).
    void unpack_into(Image& image) const;
    // Writes the pixels into image with their top-left corner at at; nothing where they would
    // not fit whole.
    void unpack_at(Image& image, Point at) const;
    Image unpack() const;

private:
    int width_ = 0;
    int height_ = 0;
    // Per row: the number of runs, then (length, pixel) pairs; or kRawRow and the pixels.
    std::vector<uint32_t> words_;
    std::vector<uint32_t> row_at_; // where each row starts in words_
};

} // namespace vx
