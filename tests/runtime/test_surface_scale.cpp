/*
 * Checks how a surface turns its own units into pixels and back. The tests set a scale mode, an
 * extent or two corners, then read the scale properties and the columns and rows that px_x and
 * px_y return. They also cover conversion between modes, rounding, and what a resize does to scale
 * and image. The last test draws a whole grid at several surface sizes to show that drawing uses
 * the same mapping.
 */
#include "runtime/rounding.h"
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

namespace vx::surface_scale {
namespace {

using namespace vx::test;

TEST(SurfaceScale, FreshSurfaceIsInTwips) {
    Surface s(1024, 768);
    EXPECT_EQ(s.ScaleMode(), ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 1024 * 15.0);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 768 * 15.0);
    // A pixel is 15 twips, so 150 / 15 = 10.
    EXPECT_EQ(s.px_x(150), 10);
    EXPECT_EQ(s.px_y(1500), 100);
}

// At 96 pixels per inch the surface is 1 by 0.5 inch, from which the other physical sizes follow.
// A character is 8 pixels wide and 16 high: 96 / 8 = 12 and 48 / 16 = 3.
TEST(SurfaceScale, FixedModesGiveTheirUnitsPerPixel) {
    Surface s(96, 48);
    struct Case {
        ScaleMode mode;
        double width, height;
    } cases[] = {
        {ScaleMode::Pixels, 96, 48},       {ScaleMode::Twips, 1440, 720},
        {ScaleMode::Points, 72, 36},       {ScaleMode::Inches, 1, 0.5},
        {ScaleMode::Himetric, 2540, 1270}, {ScaleMode::Millimeters, 25.4, 12.7},
        {ScaleMode::Characters, 12, 3},
    };
    for (const Case& c : cases) {
        s.SetScaleMode(c.mode);
        EXPECT_NEAR(s.ScaleWidth(), c.width, 1e-9) << static_cast<int>(c.mode);
        EXPECT_NEAR(s.ScaleHeight(), c.height, 1e-9) << static_cast<int>(c.mode);
        EXPECT_EQ(s.ScaleLeft(), 0);
        // The full width maps to 96, one past the last column.
        EXPECT_EQ(s.px_x(c.width), 96);
    }
}

TEST(SurfaceScale, SettingAnExtentSwitchesToAUserScaleKeepingTheRest) {
    Surface s(200, 100);
    s.SetScaleWidth(100);
    EXPECT_EQ(s.ScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 1500); // still the twips value
    // 100 units across 200 pixels is 2 pixels a unit. Moving the left edge to -50 leaves that
    // ratio alone and puts 0 at (0 + 50) * 2 = 100.
    s.SetScaleLeft(-50);
    EXPECT_EQ(s.px_x(-50), 0);
    EXPECT_EQ(s.px_x(0), 100);

    // The arguments are two corners, not a corner and a size, so the width is 30 - 10 = 20. Down
    // the surface 40 units span 100 pixels, and y = 40 lands at (40 - 20) * 2.5 = 50.
    s.Scale(10, 20, 30, 60);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 20);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 20);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 40);
    EXPECT_EQ(s.px_x(30), 200);
    EXPECT_EQ(s.px_y(40), 50);

    // Reversed corners flip the axis.
    s.Scale(0, 100, 100, 0);
    EXPECT_EQ(s.px_y(100), 0);
    EXPECT_EQ(s.px_y(0), 100);

    // A zero extent is refused rather than dividing by zero.
    s.SetScaleWidth(0);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);

    // Without arguments the user scale is dropped and the surface is back in twips.
    s.Scale();
    EXPECT_EQ(s.ScaleMode(), ScaleMode::Twips);
}

TEST(SurfaceScale, SwitchingToUserFreezesTheCurrentMode) {
    Surface s(100, 50);
    s.SetScaleMode(ScaleMode::Pixels);
    // User mode takes over the extents in force, here 100 x 50 pixels, and does not return to
    // twips.
    s.SetScaleMode(ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 50);
}

TEST(SurfaceScale, HalvesRoundToEven) {
    Surface s(1000, 1000);
    // 2000 units over 1000 pixels is half a pixel a unit, so odd coordinates land exactly on a
    // half.
    s.SetScaleWidth(2000);
    s.SetScaleHeight(2000);
    EXPECT_EQ(s.px_x(1), 0);  // 0.5
    EXPECT_EQ(s.px_x(3), 2);  // 1.5
    EXPECT_EQ(s.px_x(5), 2);  // 2.5
    EXPECT_EQ(s.px_y(7), 4);  // 3.5
    EXPECT_EQ(s.px_x(-1), 0); // -0.5
    EXPECT_EQ(s.px_x(-3), -2);
}

TEST(SurfaceScale, ConvertsBetweenModes) {
    Surface s(1000, 500);
    // The two axes differ on purpose, 10 pixels a unit across and 5 down, so using the wrong axis
    // would show.
    s.Scale(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(s.ScaleX(1, ScaleMode::User, ScaleMode::Pixels), 10);
    EXPECT_DOUBLE_EQ(s.ScaleY(1, ScaleMode::User, ScaleMode::Pixels), 5);
    EXPECT_DOUBLE_EQ(s.ScaleX(150, ScaleMode::Twips, ScaleMode::Pixels), 10);
    EXPECT_DOUBLE_EQ(s.ScaleX(10, ScaleMode::Pixels, ScaleMode::Twips), 150);
    EXPECT_DOUBLE_EQ(s.ScaleY(50, ScaleMode::Pixels, ScaleMode::User), 10);
    // A 32 pixel picture is kept as 847 HiMetric and comes back as 32 pixels.
    EXPECT_EQ(CLng(s.ScaleX(847, ScaleMode::Himetric, ScaleMode::Pixels)), 32);
    EXPECT_NEAR(s.ScaleX(1, ScaleMode::Inches, ScaleMode::Points), 72, 1e-9);
}

// Before the resize a pixel is 0.5 units wide and 2 units high. Those ratios stay, so 200 x 50
// pixels become 100 x 100 units and x = 25 lands on 25 / 0.5 = 50.
TEST(SurfaceScale, UserScaleKeepsItsUnitsPerPixelOnResize) {
    Surface s(100, 100);
    s.Scale(0, 0, 50, 200);
    s.resize(200, 50);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 100);
    EXPECT_EQ(s.px_x(25), 50);
}

TEST(SurfaceScale, ResizeKeepsWhatFitsAndFillsTheRestWithBackColor) {
    Surface s = pixel_surface(4, 4);
    s.PSet(1, 1, kRed);
    s.SetBackColor(kBlue); // clears
    EXPECT_EQ(s.image().at(1, 1), kBlue);
    // Setting the back colour wiped the earlier point, so the pixel that must survive the resize
    // is painted after it.
    s.PSet(3, 3, kRed);
    // Taking the damage here empties it, so the check at the end sees only what the resize adds,
    // which is the whole new surface.
    s.take_damage();
    s.resize(6, 5);
    EXPECT_EQ(s.image().at(3, 3), kRed);
    EXPECT_EQ(s.image().at(5, 4), kBlue);
    EXPECT_EQ(s.take_damage(), (Rect{0, 0, 6, 5}));
}

// The geometry grid: 21 vertical lines at x = 0, 40, ..., 800 of an 801-wide scale land
// on round(x * width / 801), whatever the screen size, and nothing else is drawn.
struct GridCase {
    int w, h;
    std::vector<std::pair<int, int>> expected; // x in user units, pixel column
};

class UserScaleGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(UserScaleGrid, VerticalLinesLandOnTheMappedColumns) {
    const GridCase& c = GetParam();
    Surface s(c.w, c.h);
    s.SetBackColor(kBlack);
    s.SetScaleWidth(801);
    s.SetScaleHeight(601);
    for (int x = 0; x <= 800; x += 40) s.Line(x, 0, x, 600, kWhite);
    std::vector<int> cols = columns_of(s.image(), c.h / 2, kWhite);
    // An ASSERT, because cols.back() and cols[0] below need a column to be there. Two lines
    // falling on one column would also fail here.
    ASSERT_EQ(cols.size(), 21u);
    for (size_t i = 0; i < cols.size(); ++i) {
        // At 1024 pixels the line at x = 40 lies at 40 * 1024 / 801 = 51.14, column 51.
        const double real = 40.0 * i * c.w / 801.0;
        EXPECT_EQ(cols[i], static_cast<int>(round_half_even(real))) << "line " << i;
    }
    for (auto [x, col] : c.expected) EXPECT_EQ(s.px_x(x), col) << "x=" << x;
    // Each line runs the full height: y 600 maps to the last row or the one before.
    EXPECT_EQ(count(s.image(), {cols.back(), 0, 1, c.h}, kWhite),
              static_cast<int>(round_half_even(600.0 * c.h / 601.0)) + 1);
    // 21 times the height of the first line accounts for all the white pixels, so there are none
    // between the lines and no line is shorter than another.
    EXPECT_EQ(count(s.image(), kWhite), 21 * count(s.image(), {cols[0], 0, 1, c.h}, kWhite));
}

// At 801 x 601 a unit is exactly a pixel. At the other sizes the gaps between lines are uneven: at
// 1024 they are 51 or 52 columns, which a fixed rounded step would miss.
INSTANTIATE_TEST_SUITE_P(Sizes, UserScaleGrid,
                         ::testing::Values(GridCase{801, 601, {{0, 0}, {40, 40}, {800, 800}}},
                                           GridCase{1024, 768, {{40, 51}, {400, 511}, {800, 1023}}},
                                           GridCase{1366, 768, {{40, 68}, {400, 682}, {800, 1364}}},
                                           GridCase{
                                               3840, 2160, {{40, 192}, {400, 1918}, {800, 3835}}}));

} // namespace
} // namespace vx::surface_scale
