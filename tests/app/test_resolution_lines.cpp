// The resolution grating on its pixels at several screen sizes: every direction and spacing,
// whole rows and columns checked, and nothing of a previous grating left after a change.
#include "patterns/frmResolutionLines.h"
#include "screen_sizes.h"
#include "tests/app/grating_check.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

namespace vx::resolution_lines {
namespace {

using test::Grating;

// Drives the resolution grating screen through its option buttons and checks the resulting pixels
// against a Grating description, once for each screen size in the suite. SetUp opens the screen
// afresh for each test, so each starts from the opening state of vertical lines with period 5.
// Most checks read the form's own image through lines(), which the panel does not cover; the last
// test reads the displayed pixels instead.
class ResolutionLines : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmResolutionLines"); }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    // The screen's own image: the grating without the panel over it.
    const Image& lines() { return fx.screen<frmResolutionLines>().image(); }
    ::testing::AssertionResult rows_and_columns(const Grating& g) {
        // Sampling the edges and the middle keeps this cheap: at 1024x768 it is rows 0, 1, 384 and
        // 767, and columns 0, 1, 512 and 1023.
        return test::grating_rows_and_columns(lines(), g, RGB(255, 255, 255),
                                              {0, 1, H() / 2, H() - 1}, {0, 1, W() / 2, W() - 1});
    }
    test::ScreenFixture fx{GetParam()};
};

TEST_P(ResolutionLines, FirstOpeningIsVerticalLinesEveryFifthPixelFromTheLeftEdge) {
    EXPECT_TRUE(rows_and_columns({.period = 5, .vertical = true}));
    EXPECT_TRUE(fx.screen<frmResolutionLines>().fraRes.Visible());
}

TEST_P(ResolutionLines, EveryDirectionAndSpacingWithItsGapOfBlackPixels) {
    struct Case {
        int type;
        int space;
        Grating grating;
    };
    // Type 0 is vertical and type 1 horizontal, and the period is the space index plus 2, so space
    // 3 gives period 5.
    const Case cases[] = {
        {0, 0, {.period = 2, .vertical = true}},   {0, 1, {.period = 3, .vertical = true}},
        {0, 2, {.period = 4, .vertical = true}},   {0, 3, {.period = 5, .vertical = true}},
        {1, 0, {.period = 2, .horizontal = true}}, {1, 1, {.period = 3, .horizontal = true}},
        {1, 2, {.period = 4, .horizontal = true}}, {1, 3, {.period = 5, .horizontal = true}},
    };
    for (const Case& c : cases) {
        fx.click("optType", c.type);
        fx.click("optSpace", c.space);
        EXPECT_TRUE(rows_and_columns(c.grating)) << "type " << c.type << " space " << c.space;
    }
}

TEST_P(ResolutionLines, AChangeLeavesNothingOfThePreviousGrating) {
    fx.click("optSpace", 0);
    fx.click("optType", 1);
    ASSERT_TRUE(
        test::grating_everywhere(lines(), {.period = 2, .horizontal = true}, RGB(255, 255, 255)));
    fx.click("optType", 0);
    EXPECT_TRUE(
        test::grating_everywhere(lines(), {.period = 2, .vertical = true}, RGB(255, 255, 255)));
    // Period 2 lights columns 0, 2 and 4, and period 4 only 0 and 4, so a white column 2 would be
    // left from the old grating.
    fx.click("optSpace", 2);
    EXPECT_TRUE(
        test::grating_everywhere(lines(), {.period = 4, .vertical = true}, RGB(255, 255, 255)));
}

// Outside the panel the screen shows the grating itself.
TEST_P(ResolutionLines, TheScreenShowsTheGratingAroundThePanel) {
    const Rect panel = fx.screen<frmResolutionLines>().fraRes.screen_bounds();
    const Grating g{.period = 5, .vertical = true};
    // The rows just above and just below the panel are included, so a panel drawn one pixel too
    // tall at either edge would show.
    for (int y : {0, panel.y - 1, panel.bottom(), H() - 1})
        for (int x = 0; x < W(); ++x)
            ASSERT_EQ(fx.pixel(x, y), g.lit(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0))
                << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ResolutionLines, test::pattern_screen_sizes(),
                         test::size_name);

} // namespace
} // namespace vx::resolution_lines
