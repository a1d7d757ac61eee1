// The moire mesh on its pixels at several screen sizes: every spacing in its colour, whole
// rows and columns checked, and each change redrawing the whole mesh.
#include "patterns/frmMoire.h"
#include "screen_sizes.h"
#include "tests/app/grating_check.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

namespace vx::moire {
namespace {

using test::Grating;

class Moire : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmMoire"); }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    const Image& mesh() { return fx.screen<frmMoire>().image(); }
    static Grating mesh_of(int period) {
        return {.period = period, .vertical = true, .horizontal = true};
    }
    ::testing::AssertionResult rows_and_columns(int period, Colour ink) {
        // Rows and columns on a line and between lines, and the far edges.
        return test::grating_rows_and_columns(mesh(), mesh_of(period), ink,
                                              {0, 1, H() / 2, H() - 1}, {0, 1, W() / 2, W() - 1});
    }
    test::ScreenFixture fx{GetParam()};
};

TEST_P(Moire, FirstOpeningIsAWhiteMeshEveryFourthPixelFromTheTopLeft) {
    EXPECT_EQ(mesh().at(0, 0), RGB(255, 255, 255));
    EXPECT_TRUE(rows_and_columns(4, RGB(255, 255, 255)));
    EXPECT_TRUE(fx.screen<frmMoire>().fraRes.Visible());
}

TEST_P(Moire, EverySpacingInEveryColour) {
    const Colour colours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int space = 0; space < 3; ++space)
        for (int colour = 0; colour < 4; ++colour) {
            fx.click("optSpace", space);
            fx.click("optColour", colour);
            EXPECT_TRUE(rows_and_columns(space + 2, colours[colour]))
                << "space " << space << " colour " << colour;
        }
}

TEST_P(Moire, OnePixelLightsThreeOfEveryFourPixels) {
    fx.click("optSpace", 0);
    const Image& img = mesh();
    long lit = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) lit += img.at(x, y) == RGB(255, 255, 255);
    EXPECT_EQ(lit, 12);
}

TEST_P(Moire, AChangeRedrawsTheWholeMeshAndKeepsTheOtherOption) {
    fx.click("optSpace", 0);
    ASSERT_TRUE(test::grating_everywhere(mesh(), mesh_of(2), RGB(255, 255, 255)));
    fx.click("optColour", 2); // green: the spacing stays
    EXPECT_TRUE(test::grating_everywhere(mesh(), mesh_of(2), RGB(0, 255, 0)));
    fx.click("optSpace", 2); // wider: the colour stays, nothing of the fine mesh remains
    EXPECT_TRUE(test::grating_everywhere(mesh(), mesh_of(4), RGB(0, 255, 0)));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Moire, test::pattern_screen_sizes(), test::size_name);

} // namespace
} // namespace vx::moire
