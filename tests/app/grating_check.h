#pragma once
// Checks for the one-pixel gratings of the resolution-lines and moire screens: which pixels
// a grating of period p lights, checked along whole rows and columns.
#include "runtime/image.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::test {

// What lights a pixel: a vertical line on every p-th column from the left edge, a horizontal
// line on every p-th row from the top edge, or both (the mesh).
struct Grating {
    int period = 0;
    bool vertical = false;
    bool horizontal = false;
    bool lit(int x, int y) const {
        return (vertical && x % period == 0) || (horizontal && y % period == 0);
    }
};

// Every pixel of rows `rows` and columns `cols` is `ink` where the grating lights it and
// black elsewhere; the first mismatch of each row or column is reported.
inline ::testing::AssertionResult grating_rows_and_columns(const Image& img, const Grating& g,
                                                           Colour ink,
                                                           std::initializer_list<int> rows,
                                                           std::initializer_list<int> cols) {
    auto check = [&](int x, int y) -> std::string {
        const Colour want = g.lit(x, y) ? ink : Colour{0};
        const Colour got = img.at(x, y);
        if (got == want) return {};
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(got) + ", want " + std::to_string(want);
    };
    for (int y : rows)
        for (int x = 0; x < img.width(); ++x)
            if (auto e = check(x, y); !e.empty()) return ::testing::AssertionFailure() << e;
    for (int x : cols)
        for (int y = 0; y < img.height(); ++y)
            if (auto e = check(x, y); !e.empty()) return ::testing::AssertionFailure() << e;
    return ::testing::AssertionSuccess();
}

// Every pixel of the image against the grating: nothing of an earlier drawing remains.
inline ::testing::AssertionResult grating_everywhere(const Image& img, const Grating& g,
                                                     Colour ink) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y) != (g.lit(x, y) ? ink : Colour{0}))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << img.at(x, y);
    return ::testing::AssertionSuccess();
}

} // namespace vx::test
