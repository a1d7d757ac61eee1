#include "picture.h"

#include "rounding.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace vx {
namespace {

int himetric(int px) {
    return CLng(px * 2540.0 / 96.0);
}

} // namespace

Picture::Picture(Image image, bool is_icon) : image_(std::move(image)), is_icon_(is_icon) {}

Picture::Picture(Image image, std::vector<uint8_t> mask, bool is_icon)
    : image_(std::move(image)), mask_(std::move(mask)), is_icon_(is_icon) {
    // A mask that does not match the image cannot say anything about it.
    if (mask_.size() != static_cast<size_t>(image_.width()) * image_.height()) mask_.clear();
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
            for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(row[x] >> (8 * b));
        }
    }
    if (!mask.empty()) std::memcpy(&raw[pixels * 4], mask.data(), mask.size());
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
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxPicturePixels) {
        error = "the picture's size is not a picture's";
        return {};
    }
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<uint8_t> raw(pixels * (with_mask ? 5 : 4));
    uLongf got = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &got, static_cast<const Bytef*>(packed), static_cast<uLong>(size)) !=
            Z_OK ||
        got != raw.size()) {
        error = "the packed picture is damaged";
        return {};
    }
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        Pixel* row = img.row(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* in = &raw[(static_cast<size_t>(y) * width + x) * 4];
            row[x] = Pixel{in[0]} | Pixel{in[1]} << 8 | Pixel{in[2]} << 16 | Pixel{in[3]} << 24;
        }
    }
    std::vector<uint8_t> mask;
    if (with_mask) mask.assign(raw.begin() + static_cast<ptrdiff_t>(pixels * 4), raw.end());
    return Picture(std::move(img), std::move(mask), false);
}

} // namespace vx
