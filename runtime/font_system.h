#pragma once
// What the text rasteriser of each system (font_posix.cpp: FreeType and fontconfig,
// font_win32.cpp: GDI) gives the shared part of fonts (font.cpp).
#include "font.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

// The face for spec at font_pixel_size(spec.size), or a stand-in with a message on stderr.
std::unique_ptr<Font> load_system_font(const FontSpec& spec);

std::string lower_case(std::string_view s);

// What text gets when not even the default face can be opened: blank glyphs with sensible
// metrics, so layout and measuring still work and nothing crashes.
class BlankFont final : public Font {
public:
    explicit BlankFont(int px) : px_(std::max(1, px)) { g_.advance = std::max(1, px_ / 2); }
    int ascent() const override { return px_ - px_ / 5; }
    int descent() const override { return std::max(1, px_ / 5); }
    const GlyphBitmap& glyph(char32_t) override { return g_; }
    const std::string& file() const override { return file_; }

private:
    int px_;
    GlyphBitmap g_;
    std::string file_;
};

} // namespace vx
