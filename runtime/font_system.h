#pragma once
// What the text rasteriser of each system (font_posix.cpp: FreeType and fontconfig,
// font_win32.cpp: GDI) gives the shared part of fonts (font.cpp).
#include "font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

// The face for spec at font_pixel_size(spec.size), or a stand-in with a message on stderr.
std::unique_ptr<Font> load_system_font(const FontSpec& spec);

std::string lower_case(std::string_view s);

// A face the system's rasteriser opened: the backend measures its metrics when it opens it
// and draws one glyph at a time; each glyph is drawn once and kept for the font's life, so
// the references glyph() hands out stay valid.
class SystemFont : public Font {
public:
    int ascent() const final { return ascent_; }
    int descent() const final { return descent_; }
    const std::string& file() const final { return file_; }
    int underline_offset() const final { return underline_offset_; }
    int underline_thickness() const final { return underline_thickness_; }
    int strikeout_offset() const final { return strikeout_offset_; }
    const GlyphBitmap& glyph(char32_t c) final;

protected:
    // One glyph as drawn; the cache points glyph.bits at bits once it keeps them.
    struct RenderedGlyph {
        GlyphBitmap glyph;
        std::vector<uint8_t> bits; // glyph.width * glyph.height bytes, 1 = ink
    };
    virtual RenderedGlyph render(char32_t c) = 0;

    int ascent_ = 0, descent_ = 0;
    int underline_offset_ = 1, underline_thickness_ = 1, strikeout_offset_ = 0;
    std::string file_;

private:
    // Text is mostly ASCII: those glyphs are found by index, the rest by a lookup.
    std::array<std::unique_ptr<RenderedGlyph>, 128> ascii_;
    std::unordered_map<char32_t, std::unique_ptr<RenderedGlyph>> others_;
};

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
