// Two monitors side by side on one X screen (RandR monitors, as a desktop with two outputs
// or one wide output split in two shows them): started with the pointer on the second
// monitor, the program opens its splash, main window and screens there, covering exactly
// that monitor, and its status bar and modes screen report that monitor's mode. With and
// without a window manager.
#include "app/frmMain.h"
#include "app/program.h"
#include "harness/e2e_session.h"
#include "harness/window_manager.h"
#include "headless_main.h"
#include "main_window_helpers.h"
#include "modes_reference.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <thread>

namespace vx::e2e::monitor {
namespace {

// The screen is 2304 x 768: a 1280 x 768 monitor on the left, a 1024 x 768 one right of it.
constexpr Area kLeft{0, 0, 1280, 768};
constexpr Area kRight{1280, 0, 1024, 768};

struct Setting {
    const char* name;
    WindowManager window_manager;
};

// The main window at the monitor's size on the headless platform, 0x00RRGGBB, and the
// places of its status bar and the bar's screen-area panel.
struct Rendered {
    std::vector<uint32_t> rgb;
    int bar_top = 0;
    Rect area_panel;
};

Rendered render_headless(int width, int height) {
    HeadlessMain h(width, height);
    const Rect bar = h.main.StatusBar1.screen_bounds();
    Rect panel = h.main.StatusBar1.panel_rect(3);
    panel.x += bar.x;
    panel.y += bar.y;
    return {h.rgb(), bar.y, panel};
}

class MonitorE2e : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kLeft.width + kRight.width, 768, 24}), "");
        ASSERT_TRUE(session_.x().define_monitors({kLeft, kRight}));
        ASSERT_EQ(start_window_manager(session_, GetParam().window_manager, window_manager_), "");
        session_.x().move_pointer(kRight.x + 700, 400);
    }

    E2eSession session_;
    ChildProcess window_manager_;
};

TEST_P(MonitorE2e, EverythingOpensOnTheMonitorUnderThePointerAndCoversExactlyIt) {
    session_.x().watch_windows();
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");

    // The splash: a small window, centred on the second monitor.
    const auto splash = session_.wait_for_window(
        [](const TopWindow& w) { return w.width > 100 && w.width < kRight.width; }, 20s);
    ASSERT_TRUE(splash) << session_.program_stderr();
    EXPECT_TRUE(inside(*splash, kRight)) << splash->x << "," << splash->y;
    EXPECT_LE(std::abs(splash->x + splash->width / 2 - (kRight.x + kRight.width / 2)), 1);

    // The main window covers the second monitor, and nothing of ours the first.
    ASSERT_TRUE(main_window_alone_on(session_, kRight)) << session_.program_stderr();
    for (const TopWindow& w : session_.x().top_windows())
        EXPECT_FALSE(w.width > 1 && overlaps(w, kLeft))
            << "a window at " << w.x << "," << w.y << " " << w.width << "x" << w.height;

    // On that monitor the screen shows exactly the window rendered at the monitor's size,
    // status bar included up to the screen-area panel, which reads the monitor's size.
    const Rendered want = render_headless(kRight.width, kRight.height);
    auto first_difference = [&](const Screenshot& s) -> std::string {
        for (int y = 0; y < kRight.height; ++y)
            for (int x = 0; x < kRight.width; ++x) {
                const bool in_bar = y >= want.bar_top;
                if (in_bar && !(x >= want.area_panel.x && y >= want.area_panel.y &&
                                x < want.area_panel.x + want.area_panel.width &&
                                y < want.area_panel.y + want.area_panel.height))
                    continue;
                const uint32_t w = want.rgb[static_cast<size_t>(y) * kRight.width + x];
                if (s.at(kRight.x + x, y) != w)
                    return "at " + std::to_string(x) + "," + std::to_string(y) + " of the monitor";
            }
        return {};
    };
    Screenshot shot =
        session_.wait_for_screen([&](const Screenshot& s) { return first_difference(s).empty(); });
    EXPECT_EQ(first_difference(shot), "") << session_.save(shot, "main");

    // The modes screen lists the monitor's mode, in use, exactly as it shows on a screen of
    // that size; Cancel returns.
    const ModesReference modes = render_modes_reference(kRight.width, kRight.height);
    ASSERT_FALSE(modes.rgb.empty()) << "the modes screen did not open headless";
    auto point = [&](Point p, std::chrono::milliseconds settle) {
        session_.x().move_pointer(kRight.x + p.x, kRight.y + p.y);
        std::this_thread::sleep_for(settle);
    };
    point(modes.tools, 200ms);
    point(modes.video_card, 200ms);
    session_.x().click(1);
    auto modes_difference = [&](const Screenshot& s) -> std::string {
        const Rect o = modes.outer;
        for (int y = o.y; y < o.bottom(); ++y)
            for (int x = o.x; x < o.right(); ++x)
                if (s.at(kRight.x + x, kRight.y + y) != modes.at(x, y))
                    return "at " + std::to_string(x) + "," + std::to_string(y) + " of the monitor";
        return {};
    };
    shot =
        session_.wait_for_screen([&](const Screenshot& s) { return modes_difference(s).empty(); });
    EXPECT_EQ(modes_difference(shot), "") << session_.save(shot, "modes");
    point(modes.cancel, 0ms);
    session_.x().click(1);
    shot =
        session_.wait_for_screen([&](const Screenshot& s) { return !modes_difference(s).empty(); });
    ASSERT_NE(modes_difference(shot), "") << "the modes screen stayed";

    // A pattern screen opens there too: the geometry grid's white left edge is the monitor's
    // first column, and the first monitor keeps its own.
    const uint32_t left_before = shot.at(kRight.x - 1, 10);
    session_.x().key("F2");
    shot = session_.wait_for_screen(
        [](const Screenshot& s) { return s.at(kRight.x, 10) == 0xFFFFFF; });
    EXPECT_EQ(shot.at(kRight.x, 10), 0xFFFFFFu) << session_.save(shot, "grid");
    EXPECT_EQ(shot.at(kRight.x - 1, 10), left_before);
    for (const TopWindow& w : session_.x().top_windows())
        EXPECT_FALSE(w.width > 1 && overlaps(w, kLeft));
}

INSTANTIATE_TEST_SUITE_P(Desktops, MonitorE2e,
                         ::testing::Values(Setting{"NoWindowManager", WindowManager::None},
                                           Setting{"Openbox", WindowManager::Openbox}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::e2e::monitor
