// Start-up as the engineer sees it: the splash centred with its artwork, the green bar that
// grows line by line, then the main window and the welcome help topic; and the second copy
// that is refused.
#include "app/basBlueGrad.h"
#include "app/frmSplash.h"
#include "runtime/layout.h"
#include "runtime/rounding.h"
#include "test_main_fixture.h"

#include <map>
#include <vector>

namespace vx::test::splash {
namespace {

// Notes when windows come and what the splash window shows each time it is presented.
class WatchingPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;

    struct Shown {
        uint64_t at;
        WindowSpec spec;
        size_t others; // windows on the screen at that moment
    };
    std::vector<Shown> shown;
    std::map<WindowId, WindowSpec> specs;
    WindowId splash = kNoWindow;
    std::vector<Image> splash_frames;
    std::vector<uint64_t> splash_frame_times;
    // Whether the main window had loaded (its full-screen window made, the taskbar hidden)
    // by each splash frame.
    std::vector<bool> main_loaded_at_splash_frame;
    bool fullscreen_made = false;

    WindowId create_window(const WindowSpec& spec) override {
        const WindowId id = HeadlessPlatform::create_window(spec);
        specs[id] = spec;
        if (!spec.fullscreen && splash == kNoWindow) splash = id;
        fullscreen_made |= spec.fullscreen;
        return id;
    }
    void show_window(WindowId id, bool visible) override {
        size_t others = 0;
        for (const auto& [other, w] : windows()) others += other != id && w.visible;
        if (visible && !window(id)->visible) shown.push_back({ticks_ms(), specs[id], others});
        HeadlessPlatform::show_window(id, visible);
    }
    void present(WindowId id, const Image& frame, const std::vector<Rect>& changed) override {
        HeadlessPlatform::present(id, frame, changed);
        if (id == splash) {
            splash_frames.push_back(window(id)->frame);
            splash_frame_times.push_back(ticks_ms());
            main_loaded_at_splash_frame.push_back(fullscreen_made && !taskbar_calls().empty());
        }
    }
};

constexpr int kSplashW = 416, kSplashH = 188; // 6240 x 2820 twips
constexpr int kBarTop = 172;                  // picLoad at 2580 twips
constexpr int kBarLeft = -5;                  // and -75 twips, 432 pixels wide

// The green of box column x once line `upto` of the 500 has been drawn; -1 for none yet.
int bar_green(int x, int upto) {
    int g = -1;
    for (int k = 0; k <= upto; ++k)
        if (CLng(k * 432.0 / 500) == x) g = CInt(k / 500.0 * 255.0);
    return g;
}

class StartUp : public ::testing::Test {
protected:
    StartUp() { register_program(); }
    void start() {
        t0 = platform.ticks_ms();
        Main();
        app.run_for(0);
    }
    // Rows of the bar that the "LOADING" label's text does not touch, in the last frame.
    std::vector<int> clear_bar_rows(const Image& f) {
        std::vector<int> rows;
        for (int y = kBarTop; y < kSplashH; ++y) {
            bool white = false;
            for (int x = 0; x < kSplashW; ++x) white |= f.at(x, y) == RGB(255, 255, 255);
            if (!white) rows.push_back(y);
        }
        return rows;
    }
    WatchingPlatform platform{DisplayMode{1024, 768, 32, 60}};
    Application app{platform};
    uint64_t t0 = 0;
};

TEST_F(StartUp, TheSplashIsCentredAtItsSizeOffTheTaskbar) {
    start();
    ASSERT_GE(platform.shown.size(), 2u);
    const WindowSpec& s = platform.shown[0].spec;
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.dialog);
    // No caption and no control box: no title bar either, its size is the outer size.
    EXPECT_TRUE(s.borderless);
    EXPECT_EQ(s.bounds, (Rect{(1024 - kSplashW) / 2, (768 - kSplashH) / 2, kSplashW, kSplashH}));
}

TEST_F(StartUp, ProgressBarOfFiveHundredAndOneLinesCompletesBeforeTheMainWindow) {
    start();
    // The bar reaches the screen as it grows, about once every 8 ms of its 501 (lines past
    // the window's right edge change nothing to present), never shrinking.
    ASSERT_GE(platform.splash_frames.size(), 55u);
    const Image& last = platform.splash_frames.back();
    const std::vector<int> rows = clear_bar_rows(last);
    ASSERT_FALSE(rows.empty());
    const int row = rows.front();
    int previous = 0;
    for (const Image& f : platform.splash_frames) {
        int green_columns = 0;
        for (int x = 0; x < kSplashW; ++x) green_columns += green_of(f.at(x, row)) > 0;
        EXPECT_GE(green_columns, previous);
        previous = green_columns;
    }
    // The whole bar at the end: every visible column holds the last line that fell on it.
    for (int x = 0; x < kSplashW; ++x)
        ASSERT_EQ(last.at(x, row), RGB(0, bar_green(x - kBarLeft, 500), 0)) << "column " << x;

    // The main window comes only after the 501 one-millisecond waits, once the splash has
    // gone.
    const auto& main_window = platform.shown.back();
    EXPECT_TRUE(main_window.spec.fullscreen);
    EXPECT_GE(main_window.at, t0 + 501);
    EXPECT_EQ(main_window.others, 0u);
    EXPECT_FALSE(app.is_loaded<frmSplash>());
    EXPECT_EQ(app.ActiveForm(), &app.form<frmMain>());
    EXPECT_TRUE(app.form<frmMain>().Visible());
}

// The bar holds the thread while it grows: the artwork with the empty bar must be on the
// screen before its first line, not only with the first lines already drawn.
TEST_F(StartUp, TheFirstFrameIsOnTheScreenBeforeTheBarStarts) {
    start();
    ASSERT_FALSE(platform.splash_frames.empty());
    EXPECT_EQ(platform.splash_frame_times.front(), t0) << "presented only after a wait of the bar";
    const Image& first = platform.splash_frames.front();
    const Picture* art = find_picture("splash");
    ASSERT_NE(art, nullptr);
    for (int y = 0; y < kBarTop; y += 7)
        for (int x = 0; x < kSplashW; x += 5)
            ASSERT_EQ(first.at(x, y), art->image().at(x, y)) << x << "," << y;
    for (int row : clear_bar_rows(first))
        for (int x = 0; x < kSplashW; ++x)
            ASSERT_EQ(first.at(x, row), RGB(0, 0, 255)) << "bar not empty at " << x << "," << row;
}

TEST_F(StartUp, TheArtworkFillsTheSplashAndTheLabelStaysOverTheBar) {
    start();
    const Image& last = platform.splash_frames.back();
    const Picture* art = find_picture("splash");
    ASSERT_NE(art, nullptr);
    for (int y = 0; y < kBarTop; ++y)
        for (int x = 0; x < kSplashW; ++x)
            ASSERT_EQ(last.at(x, y), art->image().at(x, y)) << x << "," << y;
    // White label text over the bar: the dots, then "LOADING".
    int white = 0;
    for (int y = kBarTop; y < kSplashH; ++y)
        for (int x = 0; x < kSplashW; ++x) white += last.at(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 121);
}

TEST_F(StartUp, TaskbarHiddenClockRunningAndTheWelcomeTopicOpened) {
    start();
    EXPECT_EQ(platform.taskbar_calls(), (std::vector<bool>{true}));
    ASSERT_FALSE(platform.help_requests().empty());
    const HelpRequest& r = platform.help_requests().back();
    EXPECT_EQ(r.command, HelpRequest::Command::Context);
    EXPECT_EQ(r.context, 1820);
    EXPECT_EQ(r.window, "");
    // The main window's handle, recorded while it loaded, owns the help.
    EXPECT_NE(r.owner, kNoWindow);
    EXPECT_EQ(r.owner, app.form<frmMain>().hWnd());
    EXPECT_EQ(r.file, "/opt/vexilune/VexiluneHelp.HLP");
    EXPECT_EQ(app.HelpFile, "/opt/vexilune/VexiluneHelp.HLP");
    EXPECT_TRUE(app.form<frmMain>().tmrRuntime.Enabled());
}

TEST(StartUpEveryTime, OpensTheWelcomeTopic) {
    for (int run = 0; run < 2; ++run) {
        MainWindowFixture program;
        program.start();
        int welcomes = 0;
        for (const HelpRequest& r : program.platform.help_requests())
            welcomes += r.command == HelpRequest::Command::Context && r.context == 1820;
        EXPECT_EQ(welcomes, 1) << "start " << run;
    }
}

TEST_F(StartUp, ASecondCopyIsRefusedAndEnds) {
    platform.set_other_instance_running(true);
    start();
    ASSERT_EQ(platform.message_boxes().size(), 1u);
    const MessageBoxSpec& box = platform.message_boxes()[0];
    EXPECT_EQ(box.text, "Vexilune is already running !");
    EXPECT_EQ(box.title, "Critical Error");
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons[0].label, "OK");
    // It belongs to the splash on the screen, not to the main window nobody sees; the
    // splash, shown before the main window, belongs to none.
    const HeadlessPlatform::Window* splash = platform.window(box.parent);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->visible);
    EXPECT_FALSE(splash->spec.fullscreen);
    EXPECT_EQ(splash->spec.owner, kNoWindow);
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.run(), 0);
    // No progress bar, no main window, no help; the taskbar is left to the first copy.
    EXPECT_LT(platform.splash_frames.size(), 2u);
    for (const auto& s : platform.shown) EXPECT_FALSE(s.spec.fullscreen);
    EXPECT_FALSE(app.form<frmMain>().Visible());
    for (const HelpRequest& r : platform.help_requests())
        EXPECT_NE(r.command, HelpRequest::Command::Context);
    EXPECT_EQ(platform.taskbar_calls(), (std::vector<bool>{true}));
}

// Loading the main window touches a whole frame of fresh memory: the splash is on the screen
// first, and the main window's Load still comes before the splash's Activate (the bar).
TEST_F(StartUp, TheSplashIsUpBeforeTheMainWindowLoadsAndTheBarAfter) {
    start();
    ASSERT_GE(platform.main_loaded_at_splash_frame.size(), 2u);
    EXPECT_FALSE(platform.main_loaded_at_splash_frame.front());
    for (size_t i = 1; i < platform.main_loaded_at_splash_frame.size(); ++i)
        ASSERT_TRUE(platform.main_loaded_at_splash_frame[i]) << "frame " << i;
}

// The splash's artwork is its form Picture: the background that Cls clears to.
TEST_F(StartUp, AFormPictureSurvivesClsAndANewBackColour) {
    frmSplash& splash = app.form<frmSplash>();
    const Image& art = find_picture("splash")->image();
    EXPECT_TRUE(splash.image() == art);
    splash.Line(0, 0, 3000, 2000, RGB(255, 255, 255));
    EXPECT_FALSE(splash.image() == art);
    splash.Cls();
    EXPECT_TRUE(splash.image() == art);
    splash.SetBackColor(RGB(0, 0, 0));
    EXPECT_TRUE(splash.image() == art);
}

} // namespace
} // namespace vx::test::splash
