/*
 * Converts between Screenshot pixels, packed as 0xRRGGBB, and PNG files, and works out where a
 * test's files go. Writing uses libpng's row interface, which reports errors by longjmp; reading
 * uses its simplified interface, which returns a flag and leaves a message in the image.
 */
#include "png_file.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace vx::e2e {

std::string save_png(const Screenshot& shot, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng errors in the calls below jump back here with a nonzero value, so this one branch
    // also cleans up after failures in the header, rows or end. The info test comes first because
    // png may be null, and png_jmpbuf would read through it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return "libpng failed on " + path;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(shot.width),
                 static_cast<png_uint_32>(shot.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(shot.width) * 3);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint32_t p = shot.at(x, y);
            // For 0x336699 the three bytes are 0x33, 0x66 and 0x99; each cast keeps the low eight
            // bits.
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return {};
}

std::string load_png(const std::string& path, Screenshot& shot) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return "cannot read " + path + ": " + image.message;
    // Asking for RGB makes libpng convert what the file holds, so the loop below can rely on three
    // bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return "cannot decode " + path + ": " + image.message;
    }
    shot.width = static_cast<int>(image.width);
    shot.height = static_cast<int>(image.height);
    shot.depth = 24;
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height);
    for (size_t i = 0; i < shot.rgb.size(); ++i)
        shot.rgb[i] = uint32_t{rgb[i * 3]} << 16 | uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
    return {};
}

std::string output_dir() {
    const std::string dir = VX_E2E_OUTPUT;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string test_output_prefix() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "e2e";
    // A parameterised test has slashes in its name, which would point into folders that do not
    // exist: Sizes/Start.Shows/0 becomes Sizes_Start.Shows_0.
    for (char& c : name)
        if (c == '/') c = '_';
    return output_dir() + "/" + name;
}

} // namespace vx::e2e
