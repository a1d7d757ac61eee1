#pragma once
// Reading screens made of full-height vertical bands (greyscale steps, colour bars): where
// each band lies, and what it reads at its edges and centre.
#include "runtime/image.h"
#include "runtime/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vx::test {

struct Band {
    int first = 0, last = 0; // columns, inclusive
    Colour colour = 0;
};

// The runs of one colour along row y.
inline std::vector<Band> bands_along_row(const Image& img, int y) {
    std::vector<Band> out;
    for (int x = 0; x < img.width(); ++x) {
        const Colour c = img.at(x, y);
        if (out.empty() || out.back().colour != c)
            out.push_back({x, x, c});
        else
            out.back().last = x;
    }
    return out;
}

inline std::string rgb_text(Colour c) {
    return "(" + std::to_string(red_of(c)) + "," + std::to_string(green_of(c)) + "," +
           std::to_string(blue_of(c)) + ")";
}

// The image is exactly these bands, left to right, over its whole width and height: each band
// one colour from its first column to its last (both edges and the centre read), widths equal
// within one pixel, each starting within one pixel of its share of the width.
inline void expect_bands(const Image& img, const std::vector<Colour>& colours) {
    const int w = img.width(), n = static_cast<int>(colours.size());
    for (int y : {0, img.height() / 2, img.height() - 1}) {
        const std::vector<Band> bands = bands_along_row(img, y);
        ASSERT_EQ(bands.size(), colours.size()) << "row " << y;
        int narrowest = w, widest = 0;
        for (int k = 0; k < n; ++k) {
            const Band& b = bands[static_cast<size_t>(k)];
            const Colour want = colours[static_cast<size_t>(k)];
            for (int x : {b.first, (b.first + b.last) / 2, b.last})
                EXPECT_EQ(img.at(x, y), want)
                    << "band " << k << " column " << x << " row " << y << " reads "
                    << rgb_text(img.at(x, y)) << ", want " << rgb_text(want);
            EXPECT_LE(std::abs(b.first - static_cast<double>(k) * w / n), 1.0) << "band " << k;
            narrowest = std::min(narrowest, b.last - b.first + 1);
            widest = std::max(widest, b.last - b.first + 1);
        }
        EXPECT_EQ(bands.front().first, 0);
        EXPECT_EQ(bands.back().last, w - 1);
        EXPECT_LE(widest - narrowest, 1) << "row " << y;
    }
}

// Band k of n read at its centre and one pixel inside both ideal edges, on rows at the top,
// middle and bottom: for states where neighbouring bands may share a colour.
inline void expect_band_colours(const Image& img, const std::vector<Colour>& colours) {
    const double w = img.width(), n = static_cast<double>(colours.size());
    for (size_t k = 0; k < colours.size(); ++k) {
        const double left = static_cast<double>(k) * w / n, right = (k + 1.0) * w / n;
        const int xs[] = {static_cast<int>(std::floor(left)) + 1,
                          static_cast<int>((left + right) / 2),
                          static_cast<int>(std::ceil(right)) - 2};
        for (int y : {0, img.height() / 2, img.height() - 1})
            for (int x : xs)
                EXPECT_EQ(img.at(x, y), colours[k])
                    << "band " << k << " column " << x << " row " << y << " reads "
                    << rgb_text(img.at(x, y)) << ", want " << rgb_text(colours[k]);
    }
}

// Every pixel of img against the bands drawn the plain way on a surface of its own: in an 80
// by 80 scale, box k from 10 k to 10 k + 10 across and the whole height, one Line BF after
// another over a clear.
inline void expect_boxes_drawn_one_by_one(const Image& img, const std::vector<Colour>& colours) {
    Surface plain(img.width(), img.height());
    plain.SetBackColor(RGB(1, 2, 3)); // shows wherever a box leaves a pixel out
    plain.SetScaleWidth(80);
    plain.SetScaleHeight(80);
    for (size_t k = 0; k < colours.size(); ++k)
        plain.Line(10.0 * static_cast<double>(k), 0, 10.0 * static_cast<double>(k) + 10, 80,
                   colours[k], LineKind::BoxFill);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.at(x, y), plain.image().at(x, y))
                << "column " << x << " row " << y << " reads " << rgb_text(img.at(x, y));
}

} // namespace vx::test
