/*
 * Drawing selects font and colour on the surface before DrawText; measuring runs the same DrawText
 * on a throwaway surface, so a measured size follows the same flags as the drawn text.
 */
#include "runtime/controls/control_text.h"

namespace vx {

unsigned dt_alignment(int alignment) {
    switch (alignment) {
    case 1:
        return dt::Right;
    case 2:
        return dt::Center;
    default:
        return dt::Left;
    }
}

void draw_text(Surface& s, const FontSpec& font, Colour colour, std::string_view text, Rect r,
               unsigned flags) {
    if (text.empty() || r.empty()) return;
    s.SetFont(font);
    s.SetTextColour(colour);
    s.DrawText(text, r, flags);
}

Size measure_text(const FontSpec& font, std::string_view text, unsigned flags, int width) {
    Surface scratch;
    scratch.SetFont(font);
    Rect r{0, 0, width, 0};
    // With CalcRect, DrawText writes the needed size into r, which is why r can start with height
    // 0.
    scratch.DrawText(text, r, flags | dt::CalcRect);
    return {r.width, r.height};
}

int line_height(const FontSpec& font) {
    return font_for(font).line_height();
}

} // namespace vx
