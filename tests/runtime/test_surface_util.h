#pragma once
// Small helpers for pixel tests of the drawing surface.
#include "runtime/surface.h"

#include <string>
#include <vector>

namespace vx::test {

constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kBlue = RGB(0, 0, 255);
constexpr Colour kGreen = RGB(0, 255, 0);

// A surface measured in pixels, cleared to white, drawing in black.
inline Surface pixel_surface(int w, int h) {
    Surface s(w, h);
    s.SetScaleMode(ScaleMode::Pixels);
    s.SetBackColor(kWhite);
    s.SetForeColor(kBlack);
    s.take_damage();
    return s;
}

// The pixels of r as rows of '#' (colour ink) and '.' (anything else), for readable
// expectations.
inline std::vector<std::string> picture_of(const Image& img, Rect r, Colour ink) {
    std::vector<std::string> rows;
    for (int y = r.y; y < r.bottom(); ++y) {
        std::string row;
        for (int x = r.x; x < r.right(); ++x) row += img.at(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline int count(const Image& img, Rect r, Colour c) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) n += img.at(x, y) == c;
    return n;
}
inline int count(const Image& img, Colour c) {
    return count(img, img.rect(), c);
}

// The smallest rectangle holding every pixel of colour c (empty when none).
inline Rect bounds_of(const Image& img, Colour c) {
    Rect b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y) == c) b = b.united({x, y, 1, 1});
    return b;
}

// The columns of row y that have colour c.
inline std::vector<int> columns_of(const Image& img, int y, Colour c) {
    std::vector<int> xs;
    for (int x = 0; x < img.width(); ++x)
        if (img.at(x, y) == c) xs.push_back(x);
    return xs;
}

} // namespace vx::test
