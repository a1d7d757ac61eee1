// The ramp on its pixels at several screen sizes, its colours, and the colour-depth check of
// its toolbar button.
#include "patterns/frmRamp.h"
#include "screen_sizes.h"
#include "tests/app/column_bands.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>

namespace vx::ramp {
namespace {

using test::ScreenFixture;

constexpr int kSteps = 2000;

// A unit's level: unit / steps x end, nearest with halves to even.
int level_of(int unit, int end) {
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    return static_cast<int>(std::nearbyint(static_cast<double>(unit) / kSteps * end));
}

// The unit whose line shows in column x: the last one drawn that starts there or before.
// Searching on from a unit shown further left (from) keeps a walk along a row linear.
int unit_shown(int x, int width, int from = 0) {
    int u = from;
    while (u < kSteps && ramp_column(u + 1, kSteps, width) <= x) ++u;
    return u;
}

// The ramp toward end: every line full height, black in the first column and end in the last,
// each column one level in end's components that never falls to the right and is the level
// of the unit whose line shows there. A column the lines missed would show the white
// background, which no column of a red ramp may have.
void expect_ramp(const Image& img, Colour end) {
    const size_t bytes = static_cast<size_t>(img.width()) * sizeof(Pixel);
    for (int y = 1; y < img.height(); ++y)
        ASSERT_EQ(std::memcmp(img.row(y), img.row(0), bytes), 0) << "row " << y;
    EXPECT_EQ(img.at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(img.at(img.width() - 1, 0), end);
    const unsigned r = red_of(end) / 255, g = green_of(end) / 255, b = blue_of(end) / 255;
    unsigned previous = 0;
    int u = 0;
    for (int x = 0; x < img.width(); ++x) {
        const Colour c = img.at(x, 0);
        const unsigned l = std::max({red_of(c), green_of(c), blue_of(c)});
        ASSERT_EQ(c, RGB(l * r, l * g, l * b)) << "column " << x << " reads " << test::rgb_text(c);
        ASSERT_GE(l, previous) << "falls at column " << x;
        previous = l;
        u = unit_shown(x, img.width(), u);
        ASSERT_EQ(static_cast<int>(l), level_of(u, 255)) << "column " << x << " unit " << u;
    }
}

class Ramp : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmRamp"); }
    int W() const { return GetParam().width; }
    const Image& ramp() { return fx.screen<frmRamp>().image(); }
    ScreenFixture fx{GetParam()};
};

TEST_P(Ramp, WhiteRampFromBlackAtTheLeftEdgeToWhiteAtTheRightNeverFalling) {
    expect_ramp(ramp(), RGB(255, 255, 255));
}

// The exact halves, where their units show: 25.5, 76.5, 127.5, 178.5 and 229.5 go to the
// even neighbour. A screen of 2001 columns or more shows every unit in a column of its own;
// a narrower one cannot, and there the column reads the last unit drawn on it.
TEST_P(Ramp, ExactHalvesRoundToEvenWhereTheirUnitsLand) {
    const struct {
        int unit, level;
    } halves[] = {{200, 26}, {600, 76}, {1000, 128}, {1400, 178}, {1800, 230}};
    int shown = 0;
    for (const auto& h : halves) {
        const int x = ramp_column(h.unit, kSteps, W());
        if (unit_shown(x, W()) != h.unit) continue;
        ++shown;
        EXPECT_EQ(ramp().at(x, GetParam().height / 2), RGB(h.level, h.level, h.level))
            << "unit " << h.unit << " column " << x;
    }
    if (W() > kSteps) {
        EXPECT_EQ(shown, 5);
        for (int u = 0; u < kSteps; ++u)
            ASSERT_LT(ramp_column(u, kSteps, W()), ramp_column(u + 1, kSteps, W())) << u;
    }
}

TEST_P(Ramp, EachColourRampCoversEveryColumnFromEdgeToEdge) {
    const Colour ends[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i : {1, 2, 3, 0}) {
        SCOPED_TRACE("option " + std::to_string(i));
        fx.click("optColour", i);
        expect_ramp(ramp(), ends[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Ramp, test::pattern_screen_sizes(), test::size_name);

TEST(RampColours, GreenTwiceRedrawsTheSameRamp) {
    ScreenFixture fx;
    fx.open("frmRamp");
    const Image& img = fx.screen<frmRamp>().image();
    fx.click("optColour", 2);
    const Image green = img;
    const size_t changes = fx.platform.cursor_changes().size();
    fx.click("optColour", 2);
    EXPECT_EQ(img, green);
    expect_ramp(img, RGB(0, 255, 0));
    EXPECT_GT(fx.platform.cursor_changes().size(), changes); // it drew again
}

TEST(RampPointer, HourglassWhileDrawingArrowAfterwards) {
    ScreenFixture fx;
    fx.open("frmRamp");
    const auto& shapes = fx.platform.cursor_changes();
    const auto hourglass = std::find(shapes.begin(), shapes.end(), Cursor::Hourglass);
    ASSERT_NE(hourglass, shapes.end());
    EXPECT_NE(std::find(hourglass, shapes.end(), Cursor::Default), shapes.end());
    EXPECT_NE(fx.platform.cursor(), Cursor::Hourglass);
    EXPECT_EQ(fx.screen<frmRamp>().MousePointer(), 0);
}

// The hourglass stays until the new ramp is on the screen: when the pointer turns back after
// "Red", the screen's right-hand column (white before) is already red.
TEST(RampPointer, TheHourglassStaysUntilTheRampIsOnTheScreen) {
    ScreenFixture fx;
    fx.open("frmRamp");
    const int right = fx.screen_image().width() - 1;
    ASSERT_EQ(fx.pixel(right, 5), RGB(255, 255, 255));
    std::vector<std::pair<Cursor, Colour>> seen; // each shape as it came, with that column
    fx.platform.on_cursor_change = [&] {
        seen.emplace_back(fx.platform.cursor(), fx.pixel(right, 5));
    };
    fx.click("optColour", 1);
    const auto hourglass = std::find_if(seen.begin(), seen.end(),
                                        [](const auto& s) { return s.first == Cursor::Hourglass; });
    ASSERT_NE(hourglass, seen.end());
    EXPECT_EQ(hourglass->second, RGB(255, 255, 255)) << "set before drawing";
    const auto back = std::find_if(hourglass, seen.end(),
                                   [](const auto& s) { return s.first != Cursor::Hourglass; });
    ASSERT_NE(back, seen.end());
    EXPECT_EQ(back->second, RGB(255, 0, 0)) << "the pointer turned back before the ramp showed";
}

// The toolbar button at several colour depths.
class RampDepth : public ::testing::TestWithParam<int> {};

TEST_P(RampDepth, OpensAtTwentyFourBitsAndMoreOnlyExplainsBelow) {
    const int bits = GetParam();
    ScreenFixture fx({1024, 768, bits, 60});
    fx.main().Show();
    fx.app.run_for(0);
    // The pointer rests on the button first, so that its hover look is part of "before".
    const Rect button = fx.main().ctl<Control>("cmd", 5).screen_bounds();
    fx.platform.move_mouse(button.x + button.width / 2, button.y + button.height / 2);
    fx.advance(200);
    const Image before = fx.screen_image();
    fx.click("cmd", 5);
    // A clicked button shows its hover look again once the pointer moves.
    fx.platform.move_mouse(button.x + button.width / 2 + 1, button.y + button.height / 2);
    fx.advance(200);
    const auto& boxes = fx.platform.message_boxes();
    if (bits >= 24) {
        EXPECT_TRUE(boxes.empty());
        ASSERT_NE(find_screen("frmRamp")->loaded(fx.app), nullptr);
        EXPECT_EQ(fx.app.ActiveForm()->Name(), "frmRamp");
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Screen Property Error");
    EXPECT_EQ(boxes[0].text, "THIS TEST IS NOT VALID !\rThe Colour Bit Rate is not set to at "
                             "least 24 Bits Per Pixel.\r\rPlease refer to HELP for more "
                             "information.");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Critical);
    ASSERT_EQ(boxes[0].buttons.size(), 2u);
    EXPECT_EQ(boxes[0].buttons[0].label, "OK");
    EXPECT_EQ(boxes[0].buttons[1].label, "Help");
    EXPECT_EQ(find_screen("frmRamp")->loaded(fx.app), nullptr);
    EXPECT_EQ(fx.app.ActiveForm()->Name(), "frmMain");
    const Image& after = fx.screen_image();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            ASSERT_EQ(after.at(x, y), before.at(x, y))
                << "the main window changed at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, RampDepth, ::testing::Values(8, 15, 16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bits"; });

// Help on the box opens the topic on colour depth in the second help file, beside the
// program, and leaves the box up until OK.
TEST(RampDepthBox, HelpOpensTheColourDepthTopicAndTheBoxStaysUntilOk) {
    ScreenFixture fx({1024, 768, 16, 60});
    fx.platform.set_program_folder("/opt/vexilune");
    fx.main().Show();
    fx.app.run_for(0);
    const size_t help_before = fx.platform.help_requests().size();
    fx.platform.answer_message_boxes({mb::Help, mb::OK});
    fx.click("cmd", 5);
    EXPECT_EQ(fx.platform.message_boxes().size(), 2u);
    ASSERT_EQ(fx.platform.help_requests().size(), help_before + 1);
    const HelpRequest& r = fx.platform.help_requests().back();
    EXPECT_EQ(r.command, HelpRequest::Command::Context);
    EXPECT_EQ(r.file, "/opt/vexilune/Vexilune Help.HLP");
    EXPECT_EQ(r.context, 1950);
    EXPECT_EQ(r.window, "");
    EXPECT_EQ(find_screen("frmRamp")->loaded(fx.app), nullptr);
}

} // namespace
} // namespace vx::ramp
