// PNG files through libpng, for the pictures a caller brings from disk.
#include "picture.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vx {

Picture load_png_memory(const void* data, size_t size, std::string& error) {
    error.clear();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        error = std::string("not a PNG picture (") + png.message + ")";
        return {};
    }
    if (uint64_t{png.width} * png.height > kMaxPicturePixels) {
        png_image_free(&png);
        error = "the picture is too large";
        return {};
    }
    // BGRA in memory is the image's own pixel layout with alpha in the padding byte: the
    // picture is decoded in place, and the alpha taken out afterwards.
    png.format = PNG_FORMAT_BGRA;
    const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
    Image img(w, h);
    if (!png_image_finish_read(&png, nullptr, img.data(), 0, nullptr)) {
        error = std::string("damaged PNG picture (") + png.message + ")";
        png_image_free(&png);
        return {};
    }
    // A mask only for a picture that has transparent pixels: the test chart's would be half a
    // megabyte of ones.
    std::vector<uint8_t> mask;
    for (int y = 0; y < h && mask.empty(); ++y)
        for (int x = 0; x < w; ++x)
            if ((img.row(y)[x] >> 24) < 128) {
                mask.resize(static_cast<size_t>(w) * h);
                break;
            }
    for (int y = 0; y < h; ++y) {
        Pixel* row = img.row(y);
        for (int x = 0; x < w; ++x) {
            if (!mask.empty()) mask[static_cast<size_t>(y) * w + x] = (row[x] >> 24) >= 128;
            row[x] &= 0xFFFFFF;
        }
    }
    return Picture(std::move(img), std::move(mask), false);
}

Picture load_png(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "Cannot load the picture \"" + path + "\": the file does not exist.";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "Cannot load the picture \"" + path + "\": the file cannot be read.";
        return {};
    }
    Picture p = load_png_memory(bytes.data(), bytes.size(), error);
    if (!error.empty()) error = "Cannot load the picture \"" + path + "\": " + error + ".";
    return p;
}

} // namespace vx
