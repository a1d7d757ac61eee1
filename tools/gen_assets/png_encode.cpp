#include "assets.h"

#include <png.h>

#include <stdexcept>

namespace vx::gen {

namespace {
void append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
} // namespace

namespace {
// Rows come from fill_row, channels bytes a pixel, in PNG colour type type.
template <class FillRow>
std::vector<uint8_t> encode(const Image& image, int type, int channels, int level,
                            FillRow fill_row) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) throw std::runtime_error("libpng could not start");
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(image.width()) * channels);
    for (int y = 0; y < image.height(); ++y) {
        fill_row(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
} // namespace

std::vector<uint8_t> encode_png(const Image& image, const std::vector<uint8_t>& mask) {
    return encode(image, PNG_COLOR_TYPE_RGBA, 4, 6, [&](int y, uint8_t* row) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.at(x, y);
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(red_of(c));
            p[1] = static_cast<uint8_t>(green_of(c));
            p[2] = static_cast<uint8_t>(blue_of(c));
            p[3] = mask.empty() || mask[static_cast<size_t>(y) * image.width() + x] ? 255 : 0;
        }
    });
}

// Patterns are long runs of few colours: the fastest level packs them well enough.
std::vector<uint8_t> encode_png_rgb(const Image& image) {
    return encode(image, PNG_COLOR_TYPE_RGB, 3, 1, [&](int y, uint8_t* row) {
        const Pixel* src = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * 3;
            p[0] = static_cast<uint8_t>(src[x] >> 16);
            p[1] = static_cast<uint8_t>(src[x] >> 8);
            p[2] = static_cast<uint8_t>(src[x]);
        }
    });
}

} // namespace vx::gen
