#pragma once
// Colours as the program's screens see them: 0x00BBGGRR for RGB (red in the low byte), or
// 0x80000000 + n for system colour n, translated at drawing time through one fixed table.
#include <cstdint>
#include <optional>

namespace vx {

using Colour = uint32_t;

constexpr Colour RGB(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned red_of(Colour c) {
    return c & 0xFF;
}
constexpr unsigned green_of(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned blue_of(Colour c) {
    return (c >> 16) & 0xFF;
}

constexpr Colour kNoColour = 0xFFFFFFFF; // -1: "no fill" in a button's fill colour
constexpr Colour kSystemColourBase = 0x80000000;
constexpr Colour SystemColour(unsigned n) {
    return kSystemColourBase + n;
}
constexpr bool is_system_colour(Colour c) {
    return (c & 0xFF000000) == kSystemColourBase;
}

namespace sys {
constexpr Colour ScrollBar = SystemColour(0);
constexpr Colour Desktop = SystemColour(1);
constexpr Colour WindowBackground = SystemColour(5);
constexpr Colour WindowFrame = SystemColour(6);
constexpr Colour WindowText = SystemColour(8);
constexpr Colour Highlight = SystemColour(13);
constexpr Colour HighlightText = SystemColour(14);
constexpr Colour ButtonFace = SystemColour(15);
constexpr Colour ButtonShadow = SystemColour(16);
constexpr Colour GrayText = SystemColour(17);
constexpr Colour ButtonText = SystemColour(18);
constexpr Colour ButtonHighlight = SystemColour(20);
constexpr Colour DarkShadow3D = SystemColour(21);
constexpr Colour Light3D = SystemColour(22);
} // namespace sys

// The RGB value (0x00BBGGRR) of an RGB or system colour; nothing for an unknown system
// colour number or any other value with high bits set.
std::optional<Colour> translate_colour(Colour c);

// As translate_colour, black where the value cannot be translated: what a drawing
// operation uses.
Colour resolve_colour(Colour c);

} // namespace vx
