// The part of fonts every system shares: the size rule, the cache of faces and each face's
// cache of glyphs. The faces and their glyphs come from the system's rasteriser
// (font_system.h).
#include "font.h"

#include "font_system.h"
#include "rounding.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

namespace vx {

std::string lower_case(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

int font_pixel_size(double points) {
    return std::max(1, CLng(points * 96.0 / 72.0));
}

const GlyphBitmap& SystemFont::glyph(char32_t c) {
    std::unique_ptr<RenderedGlyph>& slot = c < ascii_.size() ? ascii_[c] : others_[c];
    if (!slot) {
        slot = std::make_unique<RenderedGlyph>(render(c));
        slot->glyph.bits = slot->bits.empty() ? nullptr : slot->bits.data();
    }
    return slot->glyph;
}

Font& font_for(const FontSpec& spec) {
    // Keyed by what selects a face; underline and strikethrough are drawn by the caller.
    using Key = std::tuple<std::string, int, bool, bool>;
    // Never destroyed: references handed out stay valid through static destruction.
    static auto& cache = *new std::map<Key, std::unique_ptr<Font>>;
    Key key{lower_case(spec.name), font_pixel_size(spec.size), spec.bold, spec.italic};
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::move(key), load_system_font(spec)).first;
    return *it->second;
}

} // namespace vx
