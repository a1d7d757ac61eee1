// Status bars: docked along the bottom of the form at any screen size, text panels with
// their bevels, a spring panel, and repainting only the panel whose text changed.
#include "runtime/controls/status_bar.h"
#include "test_control_fixture.h"

namespace vx::testing::control_status_bar {
namespace {

constexpr Colour kFace = RGB(192, 192, 192), kShadow = RGB(128, 128, 128);
constexpr Colour kWhite = RGB(255, 255, 255), kInk = RGB(0, 0, 0);

// In pixels the bar is 25 high, panel 1 is at least 400 wide, and panels 2 to 4 are 120, 360 and
// 280. No place or width is given for the bar itself, because docking sets them.
const char* kBar = "Begin StatusBar StatusBar1\n Height = 375\n PanelCount = 4\n"
                   " Panel1AutoSize = 1\n Panel1MinWidth = 6000\n"
                   " Panel2Width = 1800\n Panel3Width = 5400\n Panel4Width = 4200\n"
                   " Panel2Text = \"Runtime:  0:00\"\nEnd\n";

class StatusBarSizes : public ControlTest, public ::testing::WithParamInterface<DisplayMode> {
protected:
    // The screen mode goes to the fixture's constructor, so the size is settled before the form is
    // shown.
    StatusBarSizes() : ControlTest(GetParam()) {}
};

TEST_P(StatusBarSizes, DockedAlongTheBottomWithTheSpringPanelTakingTheRest) {
    show(kBar);
    StatusBar& bar = ctl<StatusBar>("StatusBar1");
    const int w = GetParam().width, h = GetParam().height;
    EXPECT_EQ(bar.form_bounds(), (Rect{0, h - 25, w, 25}));
    // Panels 2 to 4 keep their widths at the right; panel 1 springs to fill up to them.
    const int fixed = 120 + 360 + 280 + 3 * 2;
    // At 1366 the spring panel gets 1366 - 766 = 600. At 801 only 35 would be left, so it keeps
    // its minimum of 400.
    EXPECT_EQ(bar.panel_rect(1), (Rect{0, 2, std::max(400, w - fixed), 23}));
    // At 801 the last panel ends at 400 + 766 = 1166: the panels run past the bar and are not
    // squeezed.
    EXPECT_EQ(bar.panel_rect(4).right(), std::max(400, w - fixed) + fixed);
    // The bar's face, and each panel's thin sunken bevel.
    EXPECT_EQ(at(w - 1, h - 24), kFace);
    for (int i = 1; i <= 4; ++i) {
        const Rect p = bar.panel_rect(i).translated(0, h - 25);
        // A panel cut off by the screen has no right edge to read. At 801 panel 2 ends at 522 and
        // is checked, while panel 3 ends at 884 and is passed over.
        if (p.right() > w) continue;
        EXPECT_EQ(at(p.x, p.y + 5), kShadow) << i;
        EXPECT_EQ(at(p.right() - 1, p.y + 5), kWhite) << i;
        EXPECT_EQ(at(p.x + 5, p.bottom() - 1), kWhite) << i;
    }
}

// The first mode is too narrow for all the panels and tests the minimum width; the two others
// leave room for the spring.
INSTANTIATE_TEST_SUITE_P(Screens, StatusBarSizes,
                         ::testing::Values(DisplayMode{801, 601, 32, 60},
                                           DisplayMode{1366, 768, 32, 60},
                                           DisplayMode{3840, 2160, 32, 60}));

class StatusBarTest : public ControlTest {
protected:
    StatusBar& bar() { return ctl<StatusBar>("StatusBar1"); }
    // Panel rectangles count from the bar's corner. The bar starts at the form's left side, so
    // only y has to be moved.
    Rect panel(int i) { return bar().panel_rect(i).translated(0, bar().form_bounds().y); }
};

TEST_F(StatusBarTest, PanelTextsAreDrawnInsideTheirPanels) {
    show(kBar);
    // Panels 1 and 3 have no text in the layout, so later ink in them can only come from SetText.
    EXPECT_EQ(count(panel(1), kInk), 0);
    EXPECT_EQ(count(panel(3), kInk), 0);
    const Rect ink = bbox(panel(2), kInk);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.x - panel(2).x, 5) << "left-aligned";
    bar().Panels(1).SetText(" Set Display Position");
    bar().Panels(3).SetText("  Screen Area: 1024 x 768...Colours:  32 Bit  ");
    app.run_for(0);
    EXPECT_GT(count(panel(1), kInk), 30);
    EXPECT_GT(count(panel(3), kInk), 30);
    // The blanks at both ends belong to the text and are kept.
    EXPECT_EQ(bar().Panels(3).Text(), "  Screen Area: 1024 x 768...Colours:  32 Bit  ");
}

TEST_F(StatusBarTest, ChangingOnePanelRepaintsOnlyThatPanel) {
    show(kBar);
    bar().Panels(2).SetText("Runtime:  0:01");
    app.run_for(0);
    // Exactly one rectangle, equal to the panel: repainting the whole bar would present a larger
    // one, and painting the panels one by one would present several.
    ASSERT_EQ(last_presented().size(), 1u);
    EXPECT_EQ(last_presented()[0], panel(2));
    bar().Panels(1).SetText(" Check for Eliptical Errors ");
    app.run_for(0);
    ASSERT_EQ(last_presented().size(), 1u);
    EXPECT_EQ(last_presented()[0], panel(1));
    EXPECT_GT(count(panel(1), kInk), 30);
}

TEST_F(StatusBarTest, SettingTheSameTextPresentsNothing) {
    show(kBar);
    // Showing the form has presented already, so the count is compared with this one and not with
    // zero.
    const int presents = platform.window(platform.main_window())->presents;
    bar().Panels(2).SetText("Runtime:  0:00");
    app.run_for(0);
    EXPECT_EQ(platform.window(platform.main_window())->presents, presents);
}

TEST_F(StatusBarTest, PanelsOutsideTheBarAreRefused) {
    show(kBar);
    // Panels count from 1, so with four of them 0 and 5 are the nearest numbers outside.
    EXPECT_THROW(bar().Panels(0), std::out_of_range);
    EXPECT_THROW(bar().Panels(5), std::out_of_range);
}

TEST_F(StatusBarTest, MalformedPanelEntriesAreLayoutErrors) {
    // In turn: a panel number below 1, a number too large for a 32-bit int, a property that panels
    // do not have, and a width that is no number.
    for (const char* entry : {" Panel0Text = \"x\"\n", " Panel99999999999Text = \"x\"\n",
                              " Panel2Colour = 5\n", " Panel1Width = wide\n"}) {
        SCOPED_TRACE(entry);
        register_layout(kLayoutName,
                        screen_layout(std::string("Begin StatusBar sb\n") + entry + "End\n"));
        // The first reference loads the form, so this is where the bad layout shows. Each pass
        // needs the failed load to leave no form behind, or the next reference would return it
        // without throwing.
        EXPECT_THROW(app.form<ControlScreen>(), LayoutError);
    }
}

TEST_F(StatusBarTest, BevelsAndAlignmentPerPanel) {
    // A bevel of 0 is none and 2 is raised; panels that name no bevel are sunken, as the sizes
    // test above expects. Alignment 2 is right.
    show("Begin StatusBar sb\n Height = 375\n PanelCount = 3\n Panel1Bevel = 0\n Panel2Bevel = 2\n"
         " Panel3Alignment = 2\n Panel3Width = 3000\n Panel3Text = \"x\"\nEnd\n");
    StatusBar& sb = ctl<StatusBar>("sb");
    const int y = sb.form_bounds().y;
    const Rect p1 = sb.panel_rect(1).translated(0, y), p2 = sb.panel_rect(2).translated(0, y);
    EXPECT_EQ(at(p1.x, p1.y + 5), kFace) << "no bevel";
    EXPECT_EQ(at(p2.x, p2.y + 5), kWhite) << "raised: lit from the top left";
    EXPECT_EQ(at(p2.right() - 1, p2.y + 5), kShadow);
    const Rect p3 = sb.panel_rect(3).translated(0, y);
    // The 5 pixels leave room for the bevel and a small margin after the text.
    EXPECT_LE(p3.right() - bbox(p3, kInk).right(), 5) << "right-aligned";
}

TEST_F(StatusBarTest, FollowsTheFormWhenTheScreenChanges) {
    show(kBar);
    platform.set_mode({1280, 1024, 16, 75});
    // The new mode is in place before the event is pushed, so the loop finds the new size when it
    // handles the event.
    Event e;
    e.kind = EventKind::DisplayChanged;
    platform.push(e);
    app.run_for(0);
    // 1024 - 25 = 999: the bar keeps its height and takes the new width.
    EXPECT_EQ(bar().form_bounds(), (Rect{0, 999, 1280, 25}));
    EXPECT_EQ(at(1279, 1000), kFace);
}

} // namespace
} // namespace vx::testing::control_status_bar
