// The main window as the engineer uses it: the toolbar, the hover texts in status panel 1,
// the sub-menus that pop up and stay while the pointer travels to them, the keys, and the
// places where an open help window is closed.
#include "patterns/frmGeometry.h"
#include "runtime/controls/control_text.h"
#include "test_main_fixture.h"

#include <vector>

namespace vx::test::main_window {
namespace {

using MainWindow = MainWindowTest;

// Which sub-menus are visible, gathered into one value so that a single comparison also catches a
// menu that should have closed.
struct Open {
    bool colour, tools, sound;
    friend bool operator==(const Open&, const Open&) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Open.
// Without it a failure would not name the three flags.
void PrintTo(const Open& o, std::ostream* os) {
    *os << "{colour " << o.colour << ", tools " << o.tools << ", sound " << o.sound << "}";
}

class SubMenus : public MainWindow {
protected:
    Open open() {
        // The order must match the fields of Open: the tools menu is the frame frHelp.
        return {main().frColour.Visible(), main().frHelp.Visible(), main().frSound.Visible()};
    }
};

TEST_F(MainWindow, EachToolbarButtonNamesWhatItDoesInPanelOne) {
    // Rows follow the order on the screen, not the index: cmd(11) sits between cmd(4) and cmd(5).
    // Sorting them by index would break the position check in the loop.
    const std::vector<std::pair<int, std::string>> rows = {
        {0, " Set Display Position"},
        {1, " Check for Eliptical Errors "},
        {2, " Frame Error Check (The outer box should not move!)"},
        {3, " Dots or Text to check for sharpness "},
        {4, " Screen Resolution. Choose Horizontal or Vertical"},
        {11, " Check Screen for Patterning "},
        {5, " Uniform Black to White (Not available under 24 Bit Colours)"},
        {6, " Set Brightness + Contrast "},
        {7, " White to Black No-Colour Test "},
        {8, " 100% Bars Colour Test "},
        {9, " General Purpose Vexilune "},
        {10, " Select Purity Screen "},
        {12, " System Tools and Help "},
    };
    int previous_bottom = -1;
    for (const auto& [index, text] : rows) {
        point_at(cmd(index));
        EXPECT_EQ(panel(1), text) << "cmd(" << index << ")";
        // Listed top to bottom, so each row lies below the one before.
        EXPECT_GT(cmd(index).form_bounds().y, previous_bottom) << index;
        previous_bottom = cmd(index).form_bounds().y;
    }
}

TEST_F(MainWindow, PanelOneIsWideEnoughForTheLongestHoverText) {
    // Of the toolbar texts, the one for cmd(5) is the longest. Hovering puts it in the panel, so
    // the real text is measured and not a copy of it. A longer text on another button would have
    // to be measured here instead.
    point_at(cmd(5));
    const Rect p1 = main().StatusBar1.panel_rect(1);
    const Size text =
        measure_text(FontSpec{}, panel(1), dt::SingleLine | dt::NoPrefix, 0); // the bar's font
    // Asks for six pixels more than the bare text, so a text 300 pixels wide needs a panel of at
    // least 306.
    EXPECT_GE(p1.width, text.width + 6);
}

// Each step starts from the state the previous one left, so the order matters. The sound menu
// opens beside the tools menu and closes alone when the pointer moves to another tools entry.
// Going from tool(15) straight to cmd(10) must close both and open the colour menu in one move.
TEST_F(SubMenus, FollowTheToolbarAndTheToolsEntries) {
    EXPECT_EQ(open(), (Open{false, false, false}));
    point_at(cmd(10));
    EXPECT_EQ(open(), (Open{true, false, false}));
    point_at(cmd(12));
    EXPECT_EQ(open(), (Open{false, true, false}));
    point_at(tool(15));
    EXPECT_EQ(open(), (Open{false, true, true}));
    EXPECT_EQ(panel(1), " Choose a Sound Test");
    point_at(tool(9));
    EXPECT_EQ(open(), (Open{false, true, false}));
    point_at(tool(15));
    point_at(cmd(10));
    EXPECT_EQ(open(), (Open{true, false, false}));
    point_at(cmd(3));
    EXPECT_EQ(open(), (Open{false, false, false}));
}

// The sub-menus have their own pointer, an arrow whose tip is its top-left pixel; "Music"
// has an arrow pointing up, whose tip is at the top of its centre line.
TEST_F(SubMenus, PointersPointWithTheirTips) {
    // The menus have to be opened in this order: cmd(12) shows the tools entries, and tool(15)
    // among them shows the sound entries pointed at below.
    point_at(cmd(12));
    point_at(tool(15));
    MultiButton& tones = main().ctl<MultiButton>("Sound", 1);
    MultiButton& music = main().ctl<MultiButton>("Sound", 2);
    point_at(tones);
    EXPECT_EQ(platform.cursor(), Cursor::Custom);
    EXPECT_EQ(platform.cursor_hotspot(), (Point{0, 0}));
    point_at(music);
    EXPECT_EQ(platform.cursor(), Cursor::Custom);
    EXPECT_EQ(platform.cursor_hotspot(), (Point{15, 0}));
    // Back on the toolbar the custom pointer must be gone, otherwise the sub-menu's arrow would
    // stick to the rest of the window.
    point_at(cmd(3));
    EXPECT_EQ(platform.cursor(), Cursor::Default);
}

TEST_F(SubMenus, TheToolsEntriesNameWhatTheyDo) {
    // Entry 15 comes first so that the sound menu is open when the pointer reaches entry 8, which
    // then has to close it.
    const std::vector<std::pair<int, std::string>> rows = {
        {15, " Choose a Sound Test"},
        {8, " Displays Available Video Card Resolutions"},
        {9, " Displays System Properties"},
        {10, " Advanced System Infomation"},
        {11, " Displays Sound Properties"},
        {12, " Help Files with a Brief Tutorial"},
        {0, " Learn more about your monitor"},
        {13, " E-mail us with any suggestions"},
        {14, " Pretty Credits & who done what :)"},
    };
    point_at(cmd(12));
    for (const auto& [index, text] : rows) {
        point_at(tool(index));
        EXPECT_EQ(panel(1), text) << "tool(" << index << ")";
        EXPECT_EQ(main().frSound.Visible(), index == 15) << index;
    }
}

TEST_F(SubMenus, CrossingTheBackgroundKeepsTheSubMenuAndEmptiesPanelOne) {
    point_at(cmd(12));
    ASSERT_EQ(panel(1), " System Tools and Help ");
    // Straight right: the gap between the toolbar's edge and the sub-menu is background,
    // and the sub-menu reaches down beside the button.
    const Rect from = cmd(12).screen_bounds();
    const Rect to = main().frHelp.screen_bounds();
    const int y = from.y + from.height / 2;
    // The walk is a straight horizontal line, so it can only arrive if the sub-menu reaches below
    // this height. Checking it first separates a changed layout from a menu that closed too early.
    ASSERT_LT(y, to.bottom());
    // Moves one pixel at a time, because a jump from the button to the menu would miss a menu that
    // closes on the background between them. The last step lands four pixels inside the sub-menu.
    for (int x = from.right() - 2; x < to.x + 5; ++x) {
        point_at_screen(x, y);
        ASSERT_TRUE(main().frHelp.Visible()) << "x " << x;
        if (x >= main().frToolbar.screen_bounds().right() && x < to.x) {
            EXPECT_EQ(panel(1), "") << "x " << x;
        }
    }
    EXPECT_EQ(panel(1), " Pretty Credits & who done what :)"); // arrived on "About"
    EXPECT_EQ(open(), (Open{false, true, false}));
}

// Both menus are reopened for each button, since the first button has closed them. Panel 1 still
// shows the text of tool(15), the last entry pointed at, which proves the two buttons write
// nothing there.
TEST_F(SubMenus, EndProgramAndMinimizeCloseThemWithoutTouchingPanelOne) {
    for (MultiButton* b : {&main().cmdExit, &main().cmdMin}) {
        point_at(cmd(12));
        point_at(tool(15));
        ASSERT_EQ(open(), (Open{false, true, true}));
        point_at(*b);
        EXPECT_EQ(open(), (Open{false, false, false})) << b->Name();
        EXPECT_EQ(panel(1), " Choose a Sound Test") << b->Name();
    }
}

TEST_F(SubMenus, PurityEntriesArePaintedInTheirColours) {
    point_at(cmd(10));
    // Indexed by the number of the col entry: col(0) is red and col(7) black.
    const Colour fills[] = {RGB(255, 0, 0),     RGB(0, 255, 0),   RGB(0, 0, 255),
                            RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 0),
                            RGB(255, 255, 255), RGB(0, 0, 0)};
    app.run_for(50); // the pointer stays on the toolbar; nothing over the entries hovers
    for (int i = 0; i < 8; ++i) {
        const Rect r = main().ctl<MultiButton>("col", i).screen_bounds();
        // Right of the centred caption, inside the rounded border.
        EXPECT_EQ(platform.screen().at(r.x + 6, r.y + r.height / 2), fills[i])
            << "col(" << i << ")";
    }
}

TEST_F(MainWindow, ClickingPurityOrToolsOpensNoScreenHoveringOpensTheSubMenu) {
    for (int i : {10, 12}) {
        click(cmd(i));
        // A count of one means that only the main window is loaded, so the click has opened no
        // screen. The sub-menu is visible because clicking also takes the pointer over the button.
        EXPECT_EQ(app.FormsCount(), 1) << i;
        EXPECT_EQ(app.ActiveForm(), &main()) << i;
        EXPECT_TRUE(i == 10 ? main().frColour.Visible() : main().frHelp.Visible()) << i;
    }
}

TEST_F(MainWindow, GeometryOpensFromTheToolbarAndTheMainWindowComesBack) {
    click(cmd(0));
    ASSERT_TRUE(app.is_loaded<frmGeometry>());
    EXPECT_EQ(app.ActiveForm(), &app.form<frmGeometry>());
    platform.key(key::Escape);
    app.run_for(0);
    // Escape unloads this screen and does not merely hide it, so being active again is not enough
    // to check for the main window.
    EXPECT_FALSE(app.is_loaded<frmGeometry>());
    EXPECT_EQ(app.ActiveForm(), &main());
}

TEST_F(MainWindow, OnlyTheFunctionKeysActEscapeSpaceAndShiftDoNothing) {
    for (int k : {key::Escape, key::Space, key::Shift}) {
        platform.key(k, k == key::Shift ? shiftmask::Shift : 0);
        app.run_for(0);
        EXPECT_TRUE(main().Visible()) << k;
        EXPECT_EQ(app.ActiveForm(), &main()) << k;
        EXPECT_EQ(app.FormsCount(), 1) << k;
    }
    // The counter-check: the same route does deliver a key that acts, so the silence above is not
    // just keys getting lost.
    platform.key(key::F2);
    app.run_for(0);
    EXPECT_TRUE(app.is_loaded<frmGeometry>());
}

TEST_F(MainWindow, F1OpensTheMainHelpTopic) {
    platform.key(key::F1);
    app.run_for(0);
    // Stops the test here when no request was made, as back() on an empty list is undefined.
    ASSERT_FALSE(platform.help_requests().empty());
    EXPECT_EQ(platform.help_requests().back().context, 160);
    EXPECT_EQ(platform.help_requests().back().command, HelpRequest::Command::Context);
}

// help_quits() is a running count, so each step takes a fresh starting value and looks at the
// increase.
TEST_F(MainWindow, HelpClosesOnToolbarGapsToolsEntriesClicksAndLeaving) {
    int quits = help_quits();
    // Between two toolbar buttons: the toolbar frame itself.
    const Rect a = cmd(0).screen_bounds(), b = cmd(1).screen_bounds();
    // Halfway between the bottom of one button and the top of the next. With buttons 37 pixels
    // high every 40 pixels, the first from 48 to 85 and the next at 88, this gives 86, inside the
    // three-pixel gap.
    point_at_screen(a.x + 20, (a.bottom() + b.y) / 2);
    EXPECT_GT(help_quits(), quits);

    quits = help_quits();
    point_at(cmd(12));
    EXPECT_EQ(help_quits(), quits); // the buttons themselves leave it
    point_at(tool(13));
    EXPECT_GT(help_quits(), quits);

    quits = help_quits();
    point_at_screen(600, 400);
    EXPECT_EQ(help_quits(), quits); // pointing at the background leaves it
    platform.click(600, 400);
    app.run_for(0);
    // Exactly one more for the click. The value taken before the pointer moved is still in use, so
    // the move itself is covered too.
    EXPECT_EQ(help_quits(), quits + 1);

    platform.key(key::F2); // the main window loses activation
    app.run_for(0);
    // Counted from the same starting value: one for the click and one for the deactivation.
    EXPECT_EQ(help_quits(), quits + 2);
}

TEST_F(MainWindow, WhileTheExitPanelIsOpenTheToolbarIgnoresThePointer) {
    // Puts a known text in panel 1 first. If cmd(10) reacted despite the open exit panel, that
    // text would be replaced.
    point_at(cmd(3));
    click(main().cmdExit);
    point_at(cmd(10));
    EXPECT_FALSE(main().frColour.Visible());
    EXPECT_EQ(panel(1), " Dots or Text to check for sharpness ");
    click(cmd(0));
    EXPECT_EQ(app.FormsCount(), 1);
}

TEST_F(MainWindow, MinimizeMinimisesTheWindow) {
    click(main().cmdMin);
    EXPECT_EQ(main().GetWindowState(), WindowState::Minimized);
    // The form's own state and the state of the platform's window are held separately, so both are
    // checked.
    EXPECT_EQ(platform.window(platform.main_window())->state, WindowState::Minimized);
}

} // namespace
} // namespace vx::test::main_window
