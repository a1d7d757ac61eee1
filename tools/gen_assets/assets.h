#pragma once
// The generator's pieces: each draws its assets with the runtime's own drawing surface.
#include "runtime/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::gen {

struct Asset {
    std::string name;
    Image image;
    std::vector<uint8_t> mask; // empty: opaque
    bool is_icon = false;
    Point hotspot{};      // for pointers
    bool palette = false; // stored with 8 bits a pixel and a palette of its colours
};

std::vector<Asset> splash_assets();
std::vector<Asset> icon_assets();
// Not embedded: written as PNG_FOLDER/hicolor/NxN/apps/vexilune.png for installing.
std::vector<Asset> desktop_icons();
std::vector<Asset> miniature_assets();
std::vector<Asset> testchart_assets();

// PNG bytes of an image, alpha from the mask.
std::vector<uint8_t> encode_png(const Image& image, const std::vector<uint8_t>& mask);
// PNG bytes of an opaque image of at most 256 colours: 8 bits a pixel, a palette of exactly
// the colours used, in order of first appearance. Throws when there are more.
std::vector<uint8_t> encode_png_palette(const Image& image);
// An 8-bit RGB PNG of an opaque image, exactly its pixels.
std::vector<uint8_t> encode_png_rgb(const Image& image);

// Writes the two test sounds; false with a message on failure.
bool write_sounds(const std::string& folder, std::string& error);

} // namespace vx::gen
