#include "picture.h"

#include "rounding.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <new>

namespace vx {
namespace {

int himetric(int px) {
    return CLng(px * 2540.0 / 96.0);
}

} // namespace

Picture::Picture(Image image, bool is_icon) : Picture(std::move(image), {}, is_icon) {}

Picture::Picture(Image image, std::vector<uint8_t> mask, bool is_icon) : is_icon_(is_icon) {
    // A mask that does not match the image cannot say anything about it.
    if (mask.size() != static_cast<size_t>(image.width()) * image.height()) mask.clear();
    pixels_ = std::make_shared<const Pixels>(Pixels{std::move(image), std::move(mask)});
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
    // Inflated straight into the image (packed little-endian, as the image keeps its pixels
    // here), then into the mask: no second copy of a picture the size of the screen.
    static_assert(std::endian::native == std::endian::little);
    Image img(width, height);
    std::vector<uint8_t> mask(with_mask ? pixels : 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
    z.next_in = static_cast<Bytef*>(const_cast<void*>(packed));
    z.avail_in = static_cast<uInt>(size);
    // Fills n bytes at `at`; true when all of them came.
    int status = Z_OK;
    auto fill = [&](void* at, size_t n) {
        z.next_out = static_cast<Bytef*>(at);
        z.avail_out = static_cast<uInt>(n);
        while (status == Z_OK && z.avail_out > 0) status = inflate(&z, Z_NO_FLUSH);
        return z.avail_out == 0;
    };
    bool whole = fill(img.data(), pixels * 4) && (!with_mask || fill(mask.data(), pixels));
    // The stream must end exactly where the picture does: not one byte more comes out.
    uint8_t more = 0;
    whole = whole && !fill(&more, 1) && status == Z_STREAM_END;
    inflateEnd(&z);
    if (!whole) {
        error = "the packed picture is damaged";
        return {};
    }
    return Picture(std::move(img), std::move(mask), false);
}

} // namespace vx
