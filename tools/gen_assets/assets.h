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
    Point hotspot{}; // for pointers
};

std::vector<Asset> splash_assets();
std::vector<Asset> icon_assets();
// Not embedded: written as PNG_FOLDER/hicolor/NxN/apps/vexilune.png for installing.
std::vector<Asset> desktop_icons();
std::vector<Asset> miniature_assets();

// PNG bytes of an image, alpha from the mask.
std::vector<uint8_t> encode_png(const Image& image, const std::vector<uint8_t>& mask);
// An 8-bit RGB PNG of an opaque image, exactly its pixels.
std::vector<uint8_t> encode_png_rgb(const Image& image);

// Writes the two test sounds; false with a message on failure.
bool write_sounds(const std::string& folder, std::string& error);

} // namespace vx::gen
