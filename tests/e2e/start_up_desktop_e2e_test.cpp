// Start-up and shutdown on a desktop with a panel along the bottom, without a window manager
// and under openbox: the splash comes without frame or title bar, centred, with its artwork
// and empty bar on the screen before the bar grows; the main window covers the whole screen
// panel and all; after YES the panel is back.
#include "app/program.h"
#include "harness/e2e_session.h"
#include "harness/window_manager.h"
#include "runtime/image.h"
#include "runtime/layout.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace vx::e2e::start_up_desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = 1024, kH = 768;
constexpr int kSplashW = 416, kSplashH = 188; // 6240 x 2820 twips
constexpr int kSplashX = (kW - kSplashW) / 2, kSplashY = (kH - kSplashH) / 2;
constexpr int kBarRow = kSplashH - 2; // below the "LOADING" label's text
constexpr int kPanelH = 30;
constexpr uint32_t kPanel = 0xFF00FF, kEmptyBar = 0x0000FF, kStatusGrey = 0xC0C0C0;
constexpr uint32_t kNavy = 0x000080;

class StartUpOnADesktop : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(start_window_manager(session_, GetParam(), wm_), "");
        session_.x().open_bottom_panel(kPanelH, kPanel);
        const bool panel = wait_pixel(100, kH - 12, kPanel, 5s);
        if (!panel) session_.save(session_.x().screenshot(), "no-panel");
        ASSERT_TRUE(panel) << "the panel is not on the screen";
    }
    void TearDown() override { wm_.kill_all(); }

    bool wait_pixel(int x, int y, uint32_t want, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (session_.x().pixel(x, y) == want) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    bool is_main(const TopWindow& w) const {
        return w.x == 0 && w.y == 0 && w.width == kW && w.height == kH;
    }
    bool is_panel(const TopWindow& w) const { return w.width == kW && w.height == kPanelH; }
    // The help viewer's window (or any other but ours and the panel's).
    bool help_up() {
        for (const TopWindow& w : session_.x().top_windows())
            if (!is_main(w) && !is_panel(w) && w.width > 1 && w.height > 1) return true;
        return false;
    }
    bool wait_help(bool up, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (help_up() == up) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    E2eSession session_;
    ChildProcess wm_;
};

TEST_P(StartUpOnADesktop, TheSplashIsUndecoratedCentredAndPaintedBeforeItsBarGrows) {
    register_program();
    const Picture* art = find_picture("splash");
    ASSERT_NE(art, nullptr);
    // Points of the artwork, away from the bar.
    std::vector<std::pair<Point, uint32_t>> points;
    for (Point p : {Point{20, 20}, Point{208, 60}, Point{400, 150}, Point{100, 120}})
        points.push_back({p, to_pixel(art->image().at(p.x, p.y))});
    auto artwork_shown = [&] {
        for (const auto& [p, rgb] : points)
            if (session_.x().pixel(kSplashX + p.x, kSplashY + p.y) != rgb) return false;
        return true;
    };

    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    // Every frame of the splash is looked at as it comes: the artwork must be seen while the
    // bar has not yet reached a quarter of its width (about 125 ms of its 500: a loaded
    // machine may keep this test from looking for a few milliseconds, never for that long).
    int art_frames = 0, empty_bar_frames = 0;
    std::optional<TopWindow> splash;
    std::optional<std::pair<int, int>> inside_frame; // under a window manager
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        if (artwork_shown()) {
            ++art_frames;
            empty_bar_frames +=
                session_.x().pixel(kSplashX + kSplashW / 4, kSplashY + kBarRow) == kEmptyBar;
            if (!splash)
                for (const TopWindow& w : session_.x().top_windows())
                    if (w.width == kSplashW && w.height == kSplashH) {
                        splash = w;
                        inside_frame = session_.x().position_in_parent(
                            session_.x().client_windows(w.id).front());
                    }
        } else if (art_frames > 0) {
            break; // the splash has gone
        }
    }
    ASSERT_GT(art_frames, 0) << "no splash artwork at the centre; stderr: "
                             << session_.program_stderr();
    EXPECT_GT(empty_bar_frames, 0)
        << "the bar had grown a quarter before the splash was first seen";

    // Its own size from the outside: a frame or title bar would make the top-level window
    // larger, and move the splash inside it.
    ASSERT_TRUE(splash) << "no top-level window of exactly " << kSplashW << " x " << kSplashH;
    EXPECT_EQ(splash->x, kSplashX);
    EXPECT_EQ(splash->y, kSplashY);
    // Framed or not, the splash fills its frame: no room for a title bar or border.
    if (GetParam() == WindowManager::Openbox) {
        EXPECT_EQ(inside_frame, std::make_pair(0, 0));
    }
}

TEST_P(StartUpOnADesktop, TheMainWindowCoversThePanelUntilTheEnd) {
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(session_.wait_for_window([&](const TopWindow& w) { return is_main(w); }, 20s))
        << session_.program_stderr();
    ASSERT_TRUE(wait_help(true, 15s)) << "no welcome help";
    XSession& x = session_.x();
    x.move_pointer(250, 300);
    x.click(1);
    ASSERT_TRUE(wait_help(false, 10s));

    // The status bar where the panel was.
    const bool covered = wait_pixel(100, kH - 12, kStatusGrey, 5s);
    session_.save(x.screenshot(), "running");
    EXPECT_TRUE(covered) << "the panel shows over the main window";
    EXPECT_TRUE(wait_pixel(112, 52, kNavy, 1s)) << "no toolbar";
    const auto main = session_.wait_for_window([&](const TopWindow& w) { return is_main(w); }, 1s);
    ASSERT_TRUE(main);
    if (GetParam() == WindowManager::Openbox) {
        bool fullscreen = false;
        for (XWindow client : x.client_windows(main->id)) {
            const auto states = x.window_states(client);
            fullscreen |=
                std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN") != states.end();
        }
        EXPECT_TRUE(fullscreen) << "the window manager was not asked for full screen";
    }

    // End Program, then YES.
    x.move_pointer(829 + 56 + 56, 15 + 18);
    x.click(1);
    ASSERT_TRUE(wait_pixel(390 + 56, 330 + 56, 0x00FF00, 5s)) << "no exit panel";
    x.move_pointer(390 + 56, 330 + 56 + 16);
    x.click(1);
    const auto status = session_.program().wait_for_exit(5s);
    ASSERT_TRUE(status) << "still running after YES";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_TRUE(wait_pixel(100, kH - 12, kPanel, 5s)) << "the panel did not come back";
    session_.save(x.screenshot(), "after");
    EXPECT_FALSE(session_.wait_for_window([&](const TopWindow& w) { return is_main(w); }, 200ms));
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartUpOnADesktop,
                         ::testing::Values(WindowManager::None, WindowManager::Openbox),
                         [](const auto& info) { return name_of(info.param); });

} // namespace
} // namespace vx::e2e::start_up_desktop
