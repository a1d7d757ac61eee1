#include "assets.h"

#include <png.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace vx::gen {

namespace {
void append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// One PNG of the image's size: the header of colour_type (with a palette when one is
// given), then each row as fill_row writes it.
std::vector<uint8_t> encode(const Image& image, int colour_type, size_t row_bytes,
                            const std::vector<png_color>& palette,
                            const std::function<void(int y, uint8_t* row)>& fill_row) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) throw std::runtime_error("libpng could not start");
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    std::vector<uint8_t> row(row_bytes);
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
    return encode(image, PNG_COLOR_TYPE_RGBA, static_cast<size_t>(image.width()) * 4, {},
                  [&](int y, uint8_t* row) {
                      for (int x = 0; x < image.width(); ++x) {
                          const Colour c = image.at(x, y);
                          uint8_t* p = row + static_cast<size_t>(x) * 4;
                          p[0] = static_cast<uint8_t>(red_of(c));
                          p[1] = static_cast<uint8_t>(green_of(c));
                          p[2] = static_cast<uint8_t>(blue_of(c));
                          p[3] = mask.empty() || mask[static_cast<size_t>(y) * image.width() + x]
                                     ? 255
                                     : 0;
                      }
                  });
}

std::vector<uint8_t> encode_png_palette(const Image& image) {
    std::unordered_map<Colour, uint8_t> index;
    std::vector<png_color> palette;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.at(x, y);
            if (index.count(c)) continue;
            if (palette.size() == 256) throw std::runtime_error("more than 256 colours");
            index.emplace(c, static_cast<uint8_t>(palette.size()));
            palette.push_back({static_cast<png_byte>(red_of(c)), static_cast<png_byte>(green_of(c)),
                               static_cast<png_byte>(blue_of(c))});
        }
    return encode(image, PNG_COLOR_TYPE_PALETTE, static_cast<size_t>(image.width()), palette,
                  [&](int y, uint8_t* row) {
                      for (int x = 0; x < image.width(); ++x) row[x] = index.at(image.at(x, y));
                  });
}

} // namespace vx::gen
