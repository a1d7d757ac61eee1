#pragma once
// The picture the SDL probe shows, shared with the tests that check its pixels.
#include "runtime/image.h"

namespace vx::e2e {

// Every pixel differs from its neighbours in all three channels and the pattern does not
// repeat within 256 pixels, so a shifted, scaled or filtered copy cannot pass.
inline Colour probe_colour(int x, int y) {
    return RGB(static_cast<unsigned>(x * 7 + y) & 0xFF, static_cast<unsigned>(y * 5 + x) & 0xFF,
               static_cast<unsigned>(x * 3 + y * 11) & 0xFF);
}

inline Image probe_pattern(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.set(x, y, probe_colour(x, y));
    return img;
}

constexpr Rect kProbeChangedRect{40, 30, 120, 70};
constexpr Colour kProbeChangedColour = RGB(250, 130, 10);

} // namespace vx::e2e
