// The regulation screen as the engineer uses it: the white border and the box at every
// screen size, the flashing on the virtual clock at the three speeds, Help pausing it and
// Restart resuming it, and the presses on and off the box.
#include "patterns/frmReg.h"
#include "screen_fixture.h"

#include <cmath>

namespace vx::regulation {
namespace {

constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Where the 100 by 100 scale puts a coordinate: rounded to the nearest pixel, halves to even.
int at(double units, int pixels) {
    return static_cast<int>(std::nearbyint(units * pixels / 100));
}

class RegulationPixels : public ::testing::TestWithParam<DisplayMode>, public test::ScreenFixture {
protected:
    RegulationPixels() : test::ScreenFixture(GetParam()) {}
};

// The 3-pixel border is centred on 1 and 99 per cent; the box spans 5 to 95 per cent. Each
// edge is checked on both sides, away from the panel in the middle.
TEST_P(RegulationPixels, BorderAndBoxWhereTheScaleSaysAndTheBoxFlips) {
    const int w = GetParam().width, h = GetParam().height;
    open("frmReg");
    const int left = at(1, w), right = at(99, w), top = at(1, h), bottom = at(99, h);
    const Rect box{at(5, w), at(5, h), at(90, w), at(90, h)};
    EXPECT_EQ(screen<frmReg>().lblWhite.form_bounds(), box);

    auto check_frame = [&](Colour inside) {
        for (int i = -1; i <= 1; ++i) {
            for (int x : {left, w / 4, right}) {
                EXPECT_EQ(pixel(x, top + i), kWhite) << x << "," << top + i;
                EXPECT_EQ(pixel(x, bottom + i), kWhite) << x << "," << bottom + i;
            }
            for (int y : {top, h / 4, bottom}) {
                EXPECT_EQ(pixel(left + i, y), kWhite) << left + i << "," << y;
                EXPECT_EQ(pixel(right + i, y), kWhite) << right + i << "," << y;
            }
        }
        // Black on both sides of the border, where the box does not reach.
        EXPECT_EQ(pixel(w / 4, top - 2), kBlack);
        EXPECT_EQ(pixel(w / 4, top + 2), kBlack);
        EXPECT_EQ(pixel(w / 4, bottom + 2), kBlack);
        EXPECT_EQ(pixel(left - 2, h / 4), kBlack);
        EXPECT_EQ(pixel(right + 2, h / 4), kBlack);
        // The box's corners and the pixel beyond each edge.
        EXPECT_EQ(pixel(box.x, box.y), inside);
        EXPECT_EQ(pixel(box.right() - 1, box.bottom() - 1), inside);
        EXPECT_EQ(pixel(box.x + 3, h / 4), inside);
        EXPECT_EQ(pixel(box.x - 1, box.y), kBlack);
        EXPECT_EQ(pixel(box.x, box.y - 1), kBlack);
        EXPECT_EQ(pixel(box.right(), box.bottom() - 1), kBlack);
        EXPECT_EQ(pixel(box.right() - 1, box.bottom()), kBlack);
    };
    check_frame(kWhite);
    advance(1000);
    check_frame(kBlack);
    advance(1000);
    check_frame(kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RegulationPixels,
    ::testing::Values(DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                      DisplayMode{1366, 768, 32, 60}, DisplayMode{3840, 2160, 32, 60}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class Regulation : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override { open("frmReg"); }
    frmReg& reg() { return screen<frmReg>(); }
    Colour box() { return reg().lblWhite.BackColor(); }
    // The box on the screen, away from the panel.
    Colour box_on_screen() { return pixel(100, 100); }
    // Times (ms after now) at which the box changes colour within span.
    std::vector<int> flips_within(int span) {
        std::vector<int> out;
        Colour last = box_on_screen();
        for (int t = 1; t <= span; ++t) {
            advance(1);
            if (box_on_screen() != last) out.push_back(t);
            last = box_on_screen();
        }
        return out;
    }
};

TEST_F(Regulation, FlipsEverySecondFromLoadingAndAtTheChosenSpeed) {
    EXPECT_EQ(box_on_screen(), kWhite);
    EXPECT_EQ(flips_within(2500), (std::vector<int>{1000, 2000}));
    struct Speed {
        int option;
        std::vector<int> flips;
    } speeds[] = {{0, {2000, 4000}},
                  {2,
                   {250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000, 3250, 3500,
                    3750, 4000}},
                  {1, {1000, 2000, 3000, 4000}}};
    for (const Speed& s : speeds) {
        click("optSpeed", s.option);
        EXPECT_EQ(flips_within(4100), s.flips) << "option " << s.option;
    }
}

TEST_F(Regulation, ASpeedChangeKeepsTheColourShowing) {
    advance(1000);
    ASSERT_EQ(box_on_screen(), kBlack);
    click("optSpeed", 2);
    EXPECT_EQ(box_on_screen(), kBlack);
    EXPECT_TRUE(reg().ctl<MultiButton>("optSpeed", 2).Value());
    EXPECT_FALSE(reg().ctl<MultiButton>("optSpeed", 1).Value());
    advance(250);
    EXPECT_EQ(box_on_screen(), kWhite);
}

// Help pauses on whichever colour shows and uncovers Restart in its place; Restart resumes
// from that colour, brings Help back and closes the help window.
TEST_F(Regulation, HelpPausesOnTheColourShowingAndRestartResumes) {
    for (Colour paused_on : {kBlack, kWhite}) {
        if (box() != paused_on) advance(1000);
        ASSERT_EQ(box_on_screen(), paused_on);
        const Rect help = reg().cmdHelp.screen_bounds();
        EXPECT_EQ(reg().cmdRestart.screen_bounds(), help);
        const int topics = help_requests(1860);
        click("cmdHelp");
        EXPECT_EQ(help_requests(1860), topics + 1);
        EXPECT_FALSE(reg().cmdHelp.Visible());
        EXPECT_TRUE(reg().cmdRestart.Visible());
        EXPECT_TRUE(flips_within(5000).empty());
        EXPECT_EQ(box_on_screen(), paused_on);
        EXPECT_EQ(app.ActiveForm(), &reg());

        const int quits = help_quits();
        click_at(help.x + help.width / 2, help.y + help.height / 2); // Restart, same place
        EXPECT_TRUE(reg().cmdHelp.Visible());
        EXPECT_EQ(help_quits(), quits + 1);
        EXPECT_EQ(box_on_screen(), paused_on);
        EXPECT_EQ(flips_within(1000), (std::vector<int>{1000}));
    }
}

TEST_F(Regulation, ASpeedChosenWhilePausedWaitsForRestart) {
    click("cmdHelp");
    click("optSpeed", 2);
    EXPECT_TRUE(flips_within(1000).empty());
    click("cmdRestart");
    EXPECT_EQ(flips_within(600), (std::vector<int>{250, 500}));
}

TEST_F(Regulation, LeftPressOnTheBoxShowsTheMenuRightPressDoesNothing) {
    const Rect b = reg().lblWhite.screen_bounds();
    click_at(b.x + 10, b.y + 10, mouse::Right);
    ASSERT_NE(loaded("frmReg"), nullptr);
    EXPECT_EQ(app.ActiveForm(), &reg());

    const int quits = help_quits();
    platform.move_mouse(b.x + 10, b.y + 10);
    platform.press_mouse(mouse::Left);
    app.run_for(0); // the press alone does it
    EXPECT_EQ(app.ActiveForm(), &main());
    EXPECT_EQ(loaded("frmReg"), nullptr);
    EXPECT_EQ(help_quits(), quits + 1);
    platform.release_mouse(mouse::Left);
    app.run_for(0);
}

TEST_F(Regulation, AClickOutsideTheBoxHidesTheScreenARightClickOrADragDoesNothing) {
    const Rect b = reg().lblWhite.screen_bounds();
    const int x = b.x / 2, y = b.y + b.height / 2; // between the border and the box
    click_at(x, y, mouse::Right);
    ASSERT_NE(loaded("frmReg"), nullptr);
    // Pressed outside, released on the box: no click on the screen, nothing happens.
    platform.move_mouse(x, y);
    platform.press_mouse(mouse::Left);
    platform.move_mouse(b.x + 10, b.y + 10);
    platform.release_mouse(mouse::Left);
    app.run_for(0);
    ASSERT_NE(loaded("frmReg"), nullptr);
    EXPECT_EQ(app.ActiveForm(), &reg());
    click_at(x, y);
    EXPECT_EQ(loaded("frmReg"), nullptr);
    EXPECT_EQ(app.ActiveForm(), &main());
}

TEST_F(Regulation, ShiftLeavesThePanelAndUncoveringKeepsTheBoxColour) {
    key(key::Shift, shiftmask::Shift);
    EXPECT_TRUE(reg().frHelp.Visible());
    advance(1000);
    platform.push({.kind = EventKind::Exposed, .window = platform.main_window()});
    advance(0);
    EXPECT_EQ(box_on_screen(), kBlack);
    EXPECT_EQ(pixel(at(1, 1024), 300), kWhite);
}

TEST_F(Regulation, PanelCentredWithItsSpeedsMarked) {
    const Rect panel = reg().frHelp.form_bounds();
    EXPECT_EQ(panel.width, 361);
    EXPECT_EQ(panel.height, 105);
    EXPECT_EQ(panel.x, 332); // 331.5, halves to even
    EXPECT_EQ(panel.y, 332);
    // A red cross on the unchecked options, a green tick on the checked one.
    auto has = [&](int option, Colour c) {
        const Rect r = reg().ctl<Control>("optSpeed", option).screen_bounds();
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (pixel(x, y) == c) return true;
        return false;
    };
    const Colour red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    EXPECT_TRUE(has(0, red) && !has(0, green));
    EXPECT_TRUE(has(1, green) && !has(1, red));
    EXPECT_TRUE(has(2, red) && !has(2, green));
    click("optSpeed", 2);
    EXPECT_TRUE(has(2, green) && !has(2, red));
    EXPECT_TRUE(has(1, red) && !has(1, green));
}

} // namespace
} // namespace vx::regulation
