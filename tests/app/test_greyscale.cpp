// The greyscale steps on their pixels at several screen sizes, in grey and in each colour.
#include "patterns/frmGreyscale.h"
#include "screen_sizes.h"
#include "tests/app/column_bands.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

namespace vx::greyscale {
namespace {

using test::ScreenFixture;

// The levels fall by 36 or 37 at a time, not by one fixed amount, so they are written out here and
// not computed.
const int kLevels[] = {255, 219, 183, 146, 110, 73, 37, 0};

// Builds the expected colours, brightest first, by giving each level to the channels that are
// switched on and 0 to the rest: with only g set, the second step is RGB(0, 219, 0); with all
// three, it is the grey RGB(219, 219, 219).
std::vector<Colour> steps(bool r, bool g, bool b) {
    std::vector<Colour> out;
    for (int l : kLevels) {
        const auto u = static_cast<unsigned>(l);
        out.push_back(RGB(r ? u : 0, g ? u : 0, b ? u : 0));
    }
    return out;
}

class Greyscale : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmGreyscale"); }
    // A reference to the form's own image, so it has to be copied to be compared across a click.
    const Image& steps_image() { return fx.screen<frmGreyscale>().image(); }
    ScreenFixture fx{GetParam()};
};

TEST_P(Greyscale, OpensWithEightGreyStepsOfEqualWidthAcrossTheScreen) {
    // Checked against literals, so a changed table in the form fails here by itself, apart from
    // any drawing fault.
    EXPECT_EQ(frmGreyscale::StepLevels(),
              (std::array<int16_t, 8>{255, 219, 183, 146, 110, 73, 37, 0}));
    test::expect_bands(steps_image(), steps(true, true, true));
    test::expect_boxes_drawn_one_by_one(steps_image(), steps(true, true, true));
    // The composed screen shows the same levels outside the panel.
    for (int x = 0; x < GetParam().width; ++x)
        ASSERT_EQ(fx.pixel(x, 1), steps_image().at(x, 1)) << x;
}

TEST_P(Greyscale, EachColourOptionShowsTheStepsInThatColourAloneAndGreyRestoresThem) {
    // Grey, option 0, comes last: the form opens in grey, so only after a colour does choosing it
    // prove a change.
    const struct {
        int option;
        bool r, g, b;
    } cases[] = {{1, true, false, false},
                 {2, false, true, false},
                 {3, false, false, true},
                 {0, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        fx.click("optColour", c.option);
        test::expect_bands(steps_image(), steps(c.r, c.g, c.b));
        test::expect_boxes_drawn_one_by_one(steps_image(), steps(c.r, c.g, c.b));
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Greyscale, test::pattern_screen_sizes(), test::size_name);

// Clicking the option already checked clears and draws the steps again: the whole screen is
// presented anew, not only the button.
TEST(GreyscaleOptions, ClickingTheCheckedOptionRedrawsTheSameSteps) {
    ScreenFixture fx;
    fx.open("frmGreyscale");
    fx.click("optColour", 2);
    // Copied before the second click, otherwise the image would be compared with itself.
    const Image before = fx.screen<frmGreyscale>().image();
    const HeadlessPlatform::Window& w = *fx.platform.window(fx.platform.main_window());
    // The count is saved by value because w refers to the live window.
    const int presents = w.presents;
    fx.click("optColour", 2);
    EXPECT_TRUE(fx.screen<frmGreyscale>().ctl<MultiButton>("optColour", 2).Value());
    EXPECT_EQ(fx.screen<frmGreyscale>().image(), before);
    // Without a new present, last_changed would still describe an earlier one.
    ASSERT_GT(w.presents, presents);
    Rect changed;
    // The change may be reported in several rectangles, so they are joined before the comparison
    // with the full screen.
    for (const Rect& r : w.last_changed) changed = changed.united(r);
    EXPECT_EQ(changed, (Rect{0, 0, 1024, 768}));
}

} // namespace
} // namespace vx::greyscale
