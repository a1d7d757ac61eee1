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
    png.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buf.data(), 0, nullptr)) {
        error = std::string("damaged PNG picture (") + png.message + ")";
        png_image_free(&png);
        return {};
    }
    const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
    Image img(w, h);
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
    bool transparent = false;
    const uint8_t* in = buf.data();
    for (int y = 0; y < h; ++y) {
        Pixel* row = img.row(y);
        for (int x = 0; x < w; ++x, in += 4) {
            row[x] = (Pixel{in[2]} << 16) | (Pixel{in[1]} << 8) | in[0];
            const bool shows = in[3] >= 128;
            mask[static_cast<size_t>(y) * w + x] = shows;
            transparent = transparent || !shows;
        }
    }
    if (!transparent) mask.clear();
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
