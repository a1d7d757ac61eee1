#pragma once
// Fonts by the classic names the screens ask for ("MS Sans Serif" 8.25, "Comic Sans MS" 18
// bold), rasterised aliased (one bit a pixel) so text is as crisp and repeatable as lines.
#include "geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points; pixels = round(size * 96 / 72)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                  // from the pen position to the first column
    int top = 0;                   // from the baseline up to the first row
    int advance = 0;               // pixels
    const uint8_t* bits = nullptr; // width * height bytes, 1 = ink
};

class Font {
public:
    virtual ~Font() = default;
    virtual int ascent() const = 0;  // pixels above the baseline
    virtual int descent() const = 0; // pixels below the baseline
    int line_height() const { return ascent() + descent(); }
    virtual const GlyphBitmap& glyph(char32_t c) = 0;
    virtual int kerning(char32_t, char32_t) { return 0; }
    virtual const std::string& file() const = 0; // the face that was found; empty for none
    // Rows below the baseline to the first row of an underline (0 = the row just below the
    // baseline), its thickness, and rows above the baseline to a strikeout line.
    virtual int underline_offset() const { return descent() > 1 ? 1 : 0; }
    virtual int underline_thickness() const { return 1; }
    virtual int strikeout_offset() const { return ascent() / 3; }
};

// The face for spec, found through fontconfig with the program's substitutions; falls back
// to a default sans face when nothing matches. Fonts are cached and live for the process.
Font& font_for(const FontSpec& spec);

int font_pixel_size(double points);

// A font from one file at spec's size and style, for callers that bring their own face;
// a file that is missing or not a font gives the default sans face instead.
std::unique_ptr<Font> open_font_file(const std::string& path, const FontSpec& spec);

} // namespace vx
