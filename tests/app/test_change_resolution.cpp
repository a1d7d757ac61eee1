// The video card modes screen, opened as a user opens it (Tools / Help, then "Video Card
// Properties"): its layout on the screen's pixels at several sizes, and what the list, the
// keys and its three buttons do.
#include "display/frmChangeResolution.h"
#include "test_main_fixture.h"

#include <string>
#include <vector>

namespace vx::test::change_resolution {
namespace {

constexpr Colour kNavy = RGB(0, 0, 128), kLightYellow = RGB(255, 255, 192);
constexpr Colour kOutline = RGB(0, 0, 192), kRed = RGB(255, 0, 0), kDarkRed = RGB(192, 0, 0);
constexpr Colour kBlack = RGB(0, 0, 0);

class ModesFixture : public MainWindowFixture {
public:
    explicit ModesFixture(DisplayMode mode = {1024, 768, 32, 60}) : MainWindowFixture(mode) {}
    frmChangeResolution& open_modes() {
        start();
        click_tool(8);
        return *app.loaded_form<frmChangeResolution>();
    }
    frmChangeResolution* modes() { return app.loaded_form<frmChangeResolution>(); }
    Colour pixel(int x, int y) { return platform.screen().at(x, y); }
    int count_in(Rect r, Colour c) {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) n += pixel(x, y) == c;
        return n;
    }
};

class ModesScreenTest : public ::testing::Test, public ModesFixture {};

struct Size {
    int width, height;
    int left, top; // where the centred outer frame lands
};

// The outer frame (636 x 407 pixels) centred, the rounded blue outline 2 pixels wide with
// its corner cut, the mode in use highlighted, and the warning texts in their colours.
TEST(ModesScreenPixels, LayoutOnTheScreen) {
    const Size sizes[] = {{801, 601, 82, 97},
                          {1024, 768, 194, 180},
                          {1366, 768, 365, 180},
                          {1920, 1080, 642, 336},
                          {3840, 2160, 1602, 876}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ModesFixture f({s.width, s.height, 32, 60});
        frmChangeResolution& modes = f.open_modes();
        f.app.run_for(0);
        const int x0 = s.left, y0 = s.top;
        ASSERT_EQ(modes.fraOuter.screen_bounds(), (Rect{x0, y0, 636, 407}));
        EXPECT_EQ(f.pixel(x0 - 1, y0 + 10), kNavy);
        EXPECT_EQ(f.pixel(x0, y0 + 10), kLightYellow);
        EXPECT_EQ(f.pixel(x0 + 635, y0 + 406), kLightYellow);
        EXPECT_EQ(f.pixel(x0 + 636, y0 + 406), kNavy);
        EXPECT_EQ(f.pixel(x0 + 635, y0 + 407), kNavy);
        EXPECT_EQ(f.pixel(5, 5), kNavy);

        // shpBlue: 308, 80 in the frame, 313 x 305.
        const int sx = x0 + 308, sy = y0 + 80, mid = sy + 152;
        EXPECT_EQ(f.pixel(sx, mid), kOutline);
        EXPECT_EQ(f.pixel(sx + 1, mid), kOutline);
        EXPECT_EQ(f.pixel(sx + 2, mid), kLightYellow);
        EXPECT_EQ(f.pixel(sx + 312, mid), kOutline);
        EXPECT_EQ(f.pixel(sx + 150, sy), kOutline);
        EXPECT_EQ(f.pixel(sx, sy), kLightYellow) << "the corner is rounded";

        // The one mode, in use, in the highlight colour across its row.
        const Rect list = modes.List1.screen_bounds();
        EXPECT_EQ(list, (Rect{x0 + 359, y0 + 96, 222, list.height}));
        EXPECT_EQ(modes.List1.ListIndex(), 0);
        EXPECT_EQ(f.pixel(list.right() - 4, list.y + 2 + modes.List1.row_height() / 2), kNavy);

        auto inside = [&](const char* name) { return modes.ctl<Control>(name).screen_bounds(); };
        EXPECT_GT(f.count_in(inside("Text2"), kRed), 100);
        EXPECT_GT(f.count_in(inside("lblModes"), kBlack), 50);
        EXPECT_GT(f.count_in(inside("Frame1"), kDarkRed), 50); // "WARNING !"
        EXPECT_GT(f.count_in(inside("lblWarn"), kNavy), 100);
    }
}

TEST_F(ModesScreenTest, CountsTheModesAndHighlightsTheOneInUse) {
    std::vector<DisplayMode> modes;
    for (int i = 0; i < 37; ++i) modes.push_back({640 + 8 * i, 480, 32, 60});
    modes[20] = {1024, 768, 32, 60};
    platform.set_modes(modes);
    frmChangeResolution& screen = open_modes();
    EXPECT_EQ(screen.lblModes.Caption(), "Total Number of Video Card Modes =  37");
    EXPECT_EQ(screen.List1.ListCount(), 37);
    EXPECT_EQ(screen.List1.ListIndex(), 20);
    EXPECT_EQ(screen.List1.List(20), " 1024 x   768 x  32bit  - 60 Hz");
    EXPECT_TRUE(platform.message_boxes().empty());
}

TEST_F(ModesScreenTest, NoMatchingModeShowsTheErrorOnceAndTheFullList) {
    platform.set_modes({{640, 480, 32, 60}, {1024, 768, 32, 75}});
    frmChangeResolution& screen = open_modes();
    ASSERT_EQ(platform.message_boxes().size(), 1u);
    EXPECT_EQ(platform.message_boxes()[0].text, "Error: Could not read current settings!");
    EXPECT_EQ(screen.List1.ListCount(), 2);
    EXPECT_EQ(screen.List1.ListIndex(), -1);
    EXPECT_EQ(screen.lblModes.Caption(), "Total Number of Video Card Modes =  2");
    app.run_for(1000);
    EXPECT_EQ(platform.message_boxes().size(), 1u);
}

TEST_F(ModesScreenTest, ZeroModesGiveAnEmptyList) {
    platform.set_modes({});
    frmChangeResolution& screen = open_modes();
    EXPECT_EQ(platform.message_boxes().size(), 1u);
    EXPECT_EQ(screen.List1.ListCount(), 0);
    EXPECT_EQ(screen.lblModes.Caption(), "Total Number of Video Card Modes =  0");
}

TEST_F(ModesScreenTest, APressOnTheListLeavesNoLineSelected) {
    platform.set_modes({{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}});
    frmChangeResolution& screen = open_modes();
    ASSERT_EQ(screen.List1.ListIndex(), 2);
    const Rect list = screen.List1.screen_bounds();
    const int row = screen.List1.row_height();
    platform.click(list.x + 20, list.y + 2 + row / 2);
    app.run_for(0);
    EXPECT_EQ(screen.List1.ListIndex(), -1);
    platform.click(list.x + 20, list.y + 2 + row + row / 2);
    app.run_for(0);
    EXPECT_EQ(screen.List1.ListIndex(), -1);
}

// Held down and moved, the pointer would select the line under it: the press stays without
// a selected or highlighted line while it moves and after the release, whether it started
// on a line or below the last one.
TEST_F(ModesScreenTest, APressMovedAcrossTheListLeavesNoLineSelected) {
    platform.set_modes({{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}});
    frmChangeResolution& screen = open_modes();
    const Rect list = screen.List1.screen_bounds();
    const int row = screen.List1.row_height();
    const Rect lines{list.x + 2, list.y + 2, list.width - 4, 3 * row};
    struct Drag {
        int from_row, to_row; // 3 and beyond: below the last line
    };
    for (const Drag d : {Drag{0, 2}, Drag{2, 0}, Drag{4, 1}}) {
        SCOPED_TRACE("from row " + std::to_string(d.from_row) + " to " + std::to_string(d.to_row));
        const int x = list.x + 20;
        platform.move_mouse(x, lines.y + d.from_row * row + row / 2);
        platform.press_mouse();
        app.run_for(0);
        for (int y = lines.y + d.from_row * row + row / 2; y != lines.y + d.to_row * row + row / 2;
             y += d.to_row > d.from_row ? 1 : -1)
            platform.move_mouse(x, y);
        app.run_for(0);
        EXPECT_EQ(screen.List1.ListIndex(), -1) << "while held";
        EXPECT_EQ(count_in(lines, kNavy), 0) << "while held";
        platform.release_mouse();
        app.run_for(0);
        EXPECT_EQ(screen.List1.ListIndex(), -1) << "after the release";
        EXPECT_EQ(count_in(lines, kNavy), 0) << "after the release";
    }
}

// The hub is disabled and minimised while the screen is shown; no key and no loss of
// activation closes the screen.
TEST_F(ModesScreenTest, KeysDoNotCloseIt) {
    open_modes();
    EXPECT_FALSE(main().Enabled());
    EXPECT_EQ(main().GetWindowState(), WindowState::Minimized);
    for (int key : {27, 32, 16, 113, 120}) {
        platform.key(key);
        app.run_for(0);
        ASSERT_NE(modes(), nullptr) << key;
        EXPECT_TRUE(modes()->Visible()) << key;
        EXPECT_EQ(app.ActiveForm(), modes()) << key;
    }
}

TEST_F(ModesScreenTest, CancelGivesBackTheHubEnabledAndMaximised) {
    frmChangeResolution& screen = open_modes();
    const int quits = help_quits();
    click(screen.cmdCancel);
    EXPECT_EQ(modes(), nullptr);
    EXPECT_TRUE(main().Visible());
    EXPECT_TRUE(main().Enabled());
    EXPECT_EQ(main().GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(app.ActiveForm(), &main());
    EXPECT_EQ(help_quits(), quits + 1) << "closing the screen closes help";
    // The hub answers again: F2 opens the geometry grid.
    platform.key(113);
    app.run_for(0);
    EXPECT_EQ(app.ActiveForm()->Name(), "frmGeometry");
}

TEST_F(ModesScreenTest, HelpButtonAndF1OpenItsTopic) {
    frmChangeResolution& screen = open_modes();
    click(screen.cmdHelp);
    ASSERT_FALSE(platform.help_requests().empty());
    EXPECT_EQ(platform.help_requests().back().context, 1950);
    EXPECT_EQ(platform.help_requests().back().command, HelpRequest::Command::Context);
    const size_t before = platform.help_requests().size();
    platform.key(112);
    app.run_for(0);
    ASSERT_EQ(platform.help_requests().size(), before + 1);
    EXPECT_EQ(platform.help_requests().back().context, 1950);
    EXPECT_NE(modes(), nullptr);
}

// The exit button starts the desktop's display settings and ends the program, taskbar back.
TEST_F(ModesScreenTest, ExitStartsTheDisplaySettingsAndEndsTheProgram) {
    platform.installed_programs = {"xfce4-display-settings", "arandr"};
    frmChangeResolution& screen = open_modes();
    click(screen.cmdWinProp);
    EXPECT_EQ(platform.launches(),
              (std::vector<std::vector<std::string>>{{"/usr/bin/xfce4-display-settings"}}));
    EXPECT_TRUE(app.ended());
    ASSERT_FALSE(platform.taskbar_calls().empty());
    EXPECT_FALSE(platform.taskbar_calls().back());
    EXPECT_TRUE(platform.message_boxes().empty());
}

// With no settings tool the program still ends, as the engineer expects after the button.
TEST_F(ModesScreenTest, ExitWithoutASettingsToolStillEnds) {
    frmChangeResolution& screen = open_modes();
    click(screen.cmdWinProp);
    EXPECT_TRUE(platform.launches().empty());
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(platform.taskbar_calls().back());
}

} // namespace
} // namespace vx::test::change_resolution
