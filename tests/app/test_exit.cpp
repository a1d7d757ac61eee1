// The way out: the exit confirmation panel, NO that leaves everything as it was, YES and
// every outside request to end, which all restore the taskbar before anything unloads.
#include "app/basExit.h"
#include "test_main_fixture.h"

#include <vector>

namespace vx::test::exit {
namespace {

// A window loaded after the main one that notes what the program had done when it was
// unloaded.
struct Witness {
    std::string name;
    bool taskbar_shown = false;
    bool sound_stopped = false;
    int help_quits = 0;
};
std::vector<Witness> g_unloads;

template <int N> class ProbeForm : public Form {
public:
    explicit ProbeForm(Application& a) : Form(a, "probe" + std::to_string(N)) {}
    void Form_Unload(int&) override {
        auto& p = static_cast<HeadlessPlatform&>(app().platform());
        Witness w{Name(), !p.taskbar_calls().empty() && !p.taskbar_calls().back(),
                  !p.sounds().empty() && p.sounds().back() == "stop", 0};
        for (const HelpRequest& r : p.help_requests())
            w.help_quits += r.command == HelpRequest::Command::Quit;
        g_unloads.push_back(w);
    }
};

class Exit : public MainWindowTest {
protected:
    void SetUp() override {
        g_unloads.clear();
        MainWindowTest::SetUp();
    }
    MultiButton& frExit() { return main().frExit; }
};

TEST_F(Exit, EndProgramOpensTheCentredPanelAndDisablesEverythingElse) {
    click(main().cmdExit);
    ASSERT_TRUE(frExit().Visible());
    EXPECT_FALSE(main().frToolbar.Enabled());
    EXPECT_FALSE(main().frEnd.Enabled());
    EXPECT_EQ(frExit().Caption(), std::string(51, ' ') + "Finished Testing ?");
    // Centred in the 2000-unit scale: (2000 - 285 * 2000 / 1024) / 2 units from the left.
    const Rect r = frExit().form_bounds();
    EXPECT_EQ(r.width, 285);
    EXPECT_EQ(r.height, 109);
    EXPECT_NEAR(r.x, (1024 - 285) / 2.0, 0.5);
    EXPECT_NEAR(r.y, (768 - 109) / 2.0, 0.5);
    // The yellow outline and the navy fill reach the screen.
    app.run_for(30);
    EXPECT_EQ(platform.screen().at(r.x + r.width / 2, r.y), RGB(255, 255, 0));
    EXPECT_EQ(platform.screen().at(r.x + 142, r.y + 100), RGB(0, 0, 128)); // between YES and NO
}

// The welcome help is open at every start; a panel under it would leave the engineer with the
// pointer on a hidden NO and nothing else that answers.
TEST_F(Exit, EndProgramClosesTheHelpWindow) {
    ASSERT_FALSE(platform.help_requests().empty());
    ASSERT_EQ(platform.help_requests().back().command, HelpRequest::Command::Context);
    const int quits = help_quits();
    click(main().cmdExit);
    ASSERT_TRUE(frExit().Visible());
    EXPECT_EQ(help_quits(), quits + 1);
    EXPECT_EQ(platform.help_requests().back().command, HelpRequest::Command::Quit);
}

TEST_F(Exit, NoLeavesTheProgramExactlyAsBefore) {
    point_at_screen(600, 300);
    app.run_for(100);
    const Image before = platform.screen();
    click(main().cmdExit);
    click(main().lblNO);
    EXPECT_FALSE(frExit().Visible());
    EXPECT_TRUE(main().frToolbar.Enabled());
    EXPECT_TRUE(main().frEnd.Enabled());
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(app.FormsCount(), 1);
    point_at_screen(600, 300);
    app.run_for(100);
    EXPECT_TRUE(platform.screen() == before);
    // And the toolbar answers again.
    point_at(cmd(10));
    EXPECT_TRUE(main().frColour.Visible());
}

struct PointerCase {
    DisplayMode mode;
    Point expected;
};

class ExitPointer : public ::testing::TestWithParam<PointerCase>, public MainWindowFixture {
public:
    ExitPointer() : MainWindowFixture(GetParam().mode) {}
};

TEST_P(ExitPointer, LandsFiftyRightAndTwentyBelowTheCentreOnNo) {
    start();
    click(main().cmdExit);
    EXPECT_EQ(platform.cursor_position(), GetParam().expected);
    EXPECT_TRUE(main().lblNO.screen_bounds().contains(platform.cursor_position()));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ExitPointer,
                         ::testing::Values(PointerCase{{1024, 768, 32, 60}, {562, 404}},
                                           // 400.5 + 50 and 300.5 + 20 round to the even neighbour.
                                           PointerCase{{801, 601, 32, 60}, {450, 320}},
                                           PointerCase{{803, 603, 32, 60}, {452, 322}},
                                           PointerCase{{1366, 768, 32, 60}, {733, 404}},
                                           PointerCase{{3840, 2160, 32, 60}, {1970, 1100}}),
                         [](const auto& info) {
                             return std::to_string(info.param.mode.width) + "x" +
                                    std::to_string(info.param.mode.height);
                         });

TEST_F(Exit, YesRestoresTheTaskbarBeforeUnloadingFromTheLastLoadedDown) {
    app.form<ProbeForm<1>>();
    app.form<ProbeForm<2>>();
    ASSERT_EQ(platform.taskbar_calls(), (std::vector<bool>{true}));
    click(main().cmdExit);
    const int quits = help_quits(); // opening the panel has closed help once already
    click(main().lblYES);

    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.exit_code(), 0);
    EXPECT_EQ(platform.taskbar_calls(), (std::vector<bool>{true, false}));
    ASSERT_EQ(g_unloads.size(), 2u);
    EXPECT_EQ(g_unloads[0].name, "probe2");
    EXPECT_EQ(g_unloads[1].name, "probe1");
    for (const Witness& w : g_unloads) {
        EXPECT_TRUE(w.taskbar_shown) << w.name;
        EXPECT_TRUE(w.sound_stopped) << w.name;
        EXPECT_EQ(w.help_quits, quits + 1) << w.name;
    }
    // The main window, loaded first, is not unloaded: the end takes it.
    EXPECT_TRUE(app.is_loaded<frmMain>());
}

TEST_F(Exit, WithOnlyTheMainWindowNothingIsUnloaded) {
    click(main().cmdExit);
    click(main().lblYES);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.FormsCount(), 1);
    EXPECT_EQ(platform.taskbar_calls(), (std::vector<bool>{true, false}));
    EXPECT_EQ(platform.sounds(), (std::vector<std::string>{"stop"}));
}

TEST_F(Exit, NothingRunsAfterTheEnd) {
    click(main().cmdExit);
    click(main().lblYES);
    const std::string clock = panel(2);
    const uint64_t t = platform.ticks_ms();
    app.run_for(5000);
    EXPECT_EQ(panel(2), clock);
    EXPECT_EQ(app.run(), 0);
    EXPECT_LE(platform.ticks_ms(), t + 5000);
}

// A signal (SDL turns SIGTERM and SIGINT into a quit request) or the desktop closing the
// window takes the same way out, so the taskbar always comes back.
TEST(ExitRequests, FromOutsideTakeTheSameWayOut) {
    for (EventKind kind : {EventKind::Quit, EventKind::CloseRequested}) {
        MainWindowFixture program;
        g_unloads.clear();
        program.start();
        program.app.form<ProbeForm<1>>();
        Event e;
        e.kind = kind;
        e.window = program.platform.main_window();
        program.platform.push(e);
        EXPECT_EQ(program.app.run(), 0);
        EXPECT_EQ(program.platform.taskbar_calls(), (std::vector<bool>{true, false}));
        ASSERT_EQ(g_unloads.size(), 1u);
        EXPECT_TRUE(g_unloads[0].taskbar_shown);
    }
}

} // namespace
} // namespace vx::test::exit
