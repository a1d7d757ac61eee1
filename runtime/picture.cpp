/*
 * Keeps a picture's pixels and mask behind shared pointers, and converts them to and from
 * zlib-deflated bytes. A packed picture starts as a pointer to its bytes and the size it was
 * declared with. Asking for its pixels inflates it whole and keeps the result for every copy,
 * while walking its rows before that inflates one line at a time and keeps nothing. Both paths
 * read through the same small inflater, which expects the image first and the mask after it.
 */
#include "picture.h"

#include "rounding.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace vx {
namespace {

// There are 2540 units to an inch: 96 px gives 2540, and 10 px gives 264.58, stored as 265.
int himetric(int px) {
    return CLng(px * 2540.0 / 96.0);
}

// A packed picture's bytes inflated piece by piece into the caller's buffers.
class Inflater {
public:
    Inflater(const void* packed, size_t size) {
        if (inflateInit(&z_) != Z_OK) throw std::bad_alloc();
        z_.next_in = static_cast<Bytef*>(const_cast<void*>(packed));
        z_.avail_in = static_cast<uInt>(size);
    }
    ~Inflater() { inflateEnd(&z_); }
    // zlib's inner state belongs to this one z_stream, and a copy would have it ended twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills n bytes at `at`; true when all of them came.
    bool fill(void* at, size_t n) {
        z_.next_out = static_cast<Bytef*>(at);
        z_.avail_out = static_cast<uInt>(n);
        while (status_ == Z_OK && z_.avail_out > 0) status_ = inflate(&z_, Z_NO_FLUSH);
        return z_.avail_out == 0;
    }
    // The stream ends exactly where the picture does: not one byte more comes out.
    bool ended() {
        uint8_t more = 0;
        // zlib may hand over the last pixel before it has read the checksum behind it. Asking for
        // one more byte makes it read on to the end, where a good stream yields nothing and
        // reports Z_STREAM_END.
        return !fill(&more, 1) && status_ == Z_STREAM_END;
    }

private:
    z_stream z_{};
    int status_ = Z_OK;
};

} // namespace

Picture::Picture(Image image, bool is_icon) : Picture(std::move(image), {}, is_icon) {}

Picture::Picture(Image image, std::vector<uint8_t> mask, bool is_icon) : is_icon_(is_icon) {
    // A mask that does not match the image cannot say anything about it.
    if (mask.size() != static_cast<size_t>(image.width()) * image.height()) mask.clear();
    pixels_ = std::make_shared<const Pixels>(Pixels{std::move(image), std::move(mask)});
}

Picture Picture::packed(const void* bytes, size_t size, int width, int height, bool with_mask,
                        std::string name) {
    Picture p;
    // Copies of the picture share this block, so the first one to unpack does it for all.
    p.packed_ = std::make_shared<const Packed>(
        Packed{bytes, size, width, height, with_mask, std::move(name), nullptr});
    return p;
}

const Picture::Pixels& Picture::pixels() const {
    if (pixels_) return *pixels_;
    if (!packed_) return none();
    const Packed& k = *packed_;
    if (!k.unpacked) {
        std::string error;
        Picture p = unpack_picture(k.bytes, k.size, k.width, k.height, k.with_mask, error);
        if (!p.pixels_) throw std::runtime_error(k.name + ": " + error);
        // Only the pixels are taken over; the icon flag and hotspot stay those of this picture.
        // After a failure nothing is stored, so the next request tries again and throws again.
        k.unpacked = std::move(p.pixels_);
    }
    return *k.unpacked;
}

void Picture::for_each_row(const std::function<bool(int y, const Pixel* row)>& row) const {
    if (!packed_ || packed_->unpacked) {
        const Image& img = image();
        for (int y = 0; y < img.height(); ++y)
            if (!row(y, img.row(y))) return;
        return;
    }
    const Packed& k = *packed_;
    // One buffer serves all rows, so the pointer given to the callback holds its row only during
    // that call. Damage further down is found after the earlier rows have been handed out.
    std::vector<Pixel> line(static_cast<size_t>(k.width));
    Inflater in(k.bytes, k.size);
    for (int y = 0; y < k.height; ++y) {
        if (!in.fill(line.data(), line.size() * sizeof(Pixel)))
            throw std::runtime_error(k.name + ": the packed picture is damaged");
        if (!row(y, line.data())) return;
    }
}

int Picture::width_himetric() const {
    return himetric(width_px());
}
int Picture::height_himetric() const {
    return himetric(height_px());
}

std::vector<uint8_t> pack_picture(const Image& image, const std::vector<uint8_t>& mask) {
    const size_t pixels = static_cast<size_t>(image.width()) * image.height();
    std::vector<uint8_t> raw(pixels * 4 + mask.size());
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            uint8_t* out = &raw[(static_cast<size_t>(y) * image.width() + x) * 4];
            // Lowest byte first: 0x00112233 is written as 33 22 11 00.
            for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(row[x] >> (8 * b));
        }
    }
    if (!mask.empty()) std::memcpy(&raw[pixels * 4], mask.data(), mask.size());
    // Goes in as the room available, the worst case for this input, and comes back as the length
    // written.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::bad_alloc();
    packed.resize(size);
    return packed;
}

Picture unpack_picture(const void* packed, size_t size, int width, int height, bool with_mask,
                       std::string& error) {
    error.clear();
    // Checked before anything is allocated, and multiplied in 64 bits so that the product cannot
    // wrap: 8192 x 8192 is just allowed, 8193 x 8192 is not.
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxPicturePixels) {
        error = "the picture's size is not a picture's";
        return {};
    }
    const size_t pixels = static_cast<size_t>(width) * height;
    // Inflated straight into the image (packed little-endian, as the image keeps its pixels
    // here), then into the mask: no second copy of a picture the size of the screen.
    static_assert(std::endian::native == std::endian::little);
    Image img(width, height);
    std::vector<uint8_t> mask(with_mask ? pixels : 0);
    Inflater in(packed, size);
    const bool whole = in.fill(img.data(), pixels * 4) &&
                       (!with_mask || in.fill(mask.data(), pixels)) && in.ended();
    if (!whole) {
        error = "the packed picture is damaged";
        return {};
    }
    return Picture(std::move(img), std::move(mask), false);
}

} // namespace vx
