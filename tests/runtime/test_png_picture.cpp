/*
 * Writes small PNG files into the test's temporary directory with libpng, reads them back through
 * load_png and checks colours, mask and error text. Pixels start as RGBA bytes; loading splits
 * them into plain colours and a mask that says which pixels are opaque. The failing inputs are a
 * missing path, a file of another kind, a truncated PNG and an empty memory block, and they must
 * yield no image.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace vx::png_picture {
namespace {

namespace fs = std::filesystem;

fs::path temp_file(const std::string& name) {
    return fs::path(::testing::TempDir()) / name;
}

// Writes a 3 x 2 RGBA PNG: red, green, blue / white, black at alpha 40, grey at alpha 200.
std::vector<uint8_t> sample_rgba() {
    return {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
            255, 255, 255, 255, 0, 0,   0, 40,  128, 128, 128, 200};
}

// Needs w * h * 4 bytes in rgba, four for each pixel from the top row down. libpng's simplified
// interface wants the structure zeroed and its version set before use; the row stride of 0 lets it
// work out tightly packed rows from the width.
bool write_png(const fs::path& path, int w, int h, const std::vector<uint8_t>& rgba) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr);
    png_image_free(&img);
    return ok;
}

TEST(Picture, LoadsColoursAndTransparencyFromPng) {
    const fs::path path = temp_file("vx_sample.png");
    ASSERT_TRUE(write_png(path, 3, 2, sample_rgba()));
    std::string error;
    Picture p = load_png(path.string(), error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(p.has_image());
    EXPECT_EQ(p.width_px(), 3);
    EXPECT_EQ(p.height_px(), 2);
    EXPECT_EQ(p.image().at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(p.image().at(2, 0), RGB(0, 0, 255));
    // This grey has alpha 200, yet its colour comes back unblended: alpha decides the mask and
    // leaves the colour alone.
    EXPECT_EQ(p.image().at(2, 1), RGB(128, 128, 128));
    EXPECT_TRUE(p.opaque_at(0, 1));
    // The two alphas pin the cut-off somewhere between 40 and 200 without fixing its exact value.
    EXPECT_FALSE(p.opaque_at(1, 1)); // alpha 40
    EXPECT_TRUE(p.opaque_at(2, 1));  // alpha 200
    fs::remove(path);
}

TEST(Picture, OpaquePngHasNoMask) {
    std::vector<uint8_t> rgba = sample_rgba();
    // Alpha is the fourth byte of a pixel, so indexes 3, 7, 11 up to 23 make all six pixels
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const fs::path path = temp_file("vx_opaque.png");
    ASSERT_TRUE(write_png(path, 3, 2, rgba));
    std::string error;
    EXPECT_TRUE(load_png(path.string(), error).mask().empty());
    fs::remove(path);
}

TEST(Picture, BadFilesGiveAClearMessageAndNoPicture) {
    std::string error;
    Picture missing = load_png("/nonexistent/chart.png", error);
    EXPECT_FALSE(missing.has_image());
    // The message has to name the file as well as the reason, so both parts are searched for.
    EXPECT_NE(error.find("/nonexistent/chart.png"), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

    const fs::path junk = temp_file("vx_junk.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load_png opens the file.
    std::ofstream(junk) << "GIF89a certainly not a png";
    Picture garbage = load_png(junk.string(), error);
    EXPECT_FALSE(garbage.has_image());
    EXPECT_NE(error.find(junk.string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;

    // A real PNG cut short in its image data.
    const fs::path cut = temp_file("vx_cut.png");
    std::vector<uint8_t> big(64 * 64 * 4);
    // 37 is odd, so each 256-byte row of 64 pixels holds every byte value once.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 37);
    ASSERT_TRUE(write_png(cut, 64, 64, big));
    // Half the file still begins with the PNG signature, so the loader gets past the check that
    // rejected the text file and fails later, with a different message.
    fs::resize_file(cut, fs::file_size(cut) / 2);
    Picture truncated = load_png(cut.string(), error);
    EXPECT_FALSE(truncated.has_image());
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;

    fs::remove(junk);
    fs::remove(cut);
    EXPECT_FALSE(load_png_memory(nullptr, 0, error).has_image());
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace vx::png_picture
