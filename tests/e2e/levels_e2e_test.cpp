// The level patterns on a real X server at 1024 x 768: greyscale (F6), colour bars (F7) and
// PLUGE (F5) show exactly the levels of their tables and exactly the headless rendering; the
// ramp opens from its toolbar button at depth 24, and at depth 16 the button only shows the
// "Screen Property Error" box, whose OK leaves the main window as it was.
#include "app/frmMain.h"
#include "app/program.h"
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "main_window_helpers.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "screen_compare.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace vx::e2e::levels {
namespace {

constexpr int kW = 1024, kH = 768;

// The screen as the headless platform shows it after open, 0x00RRGGBB like a screenshot.
std::vector<uint32_t> render_headless(const std::function<void(HeadlessPlatform&)>& open) {
    HeadlessMain h(kW, kH);
    open(h.platform);
    h.app.run_for(0);
    return h.rgb();
}

std::string first_difference(const Screenshot& s, const std::vector<uint32_t>& want) {
    return first_difference(s, [&](int x, int y) { return want[static_cast<size_t>(y) * kW + x]; },
                            {0, 0, kW, kH});
}

uint32_t grey(uint32_t l) {
    return l << 16 | l << 8 | l;
}

class LevelsE2e : public ::testing::Test {
protected:
    void start(int depth) {
        ASSERT_EQ(session_.start_display({kW, kH, depth}), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    // Presses key and waits until the screen equals the headless rendering of the same key.
    Screenshot show_by_key(const std::string& keysym, int key_code, const std::string& label) {
        const std::vector<uint32_t> want =
            render_headless([&](HeadlessPlatform& p) { p.key(key_code); });
        session_.x().key(keysym);
        const Screenshot shot = session_.wait_for_screen(
            [&](const Screenshot& s) { return first_difference(s, want).empty(); }, 10s);
        session_.save(shot, label);
        EXPECT_EQ(first_difference(shot, want), "") << label;
        return shot;
    }
    E2eSession session_;
};

TEST_F(LevelsE2e, GreyscaleBarsAndPlugeShowTheirExactLevels) {
    start(24);
    // Eight steps of 128 columns; row 10 lies above the panel.
    const Screenshot steps = show_by_key("F6", key::F6, "greyscale");
    const uint32_t levels[] = {255, 219, 183, 146, 110, 73, 37, 0};
    for (int k = 0; k < 8; ++k)
        for (int x : {128 * k, 128 * k + 64, 128 * k + 127})
            EXPECT_EQ(steps.at(x, 10), grey(levels[k])) << "step " << k << " column " << x;

    const Screenshot bars = show_by_key("F7", key::F7, "bars");
    const uint32_t colours[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    for (int k = 0; k < 8; ++k)
        for (int x : {128 * k, 128 * k + 64, 128 * k + 127})
            EXPECT_EQ(bars.at(x, 10), colours[k]) << "bar " << k << " column " << x;

    const Screenshot pluge = show_by_key("F5", key::F5, "pluge");
    EXPECT_EQ(pluge.at(5, 5), grey(6));       // background
    EXPECT_EQ(pluge.at(320, 345), grey(6));   // between the bars
    EXPECT_EQ(pluge.at(215, 345), grey(0));   // the darker bar
    EXPECT_EQ(pluge.at(420, 345), grey(12));  // the lighter bar
    EXPECT_EQ(pluge.at(765, 240), grey(255)); // white box
    EXPECT_EQ(pluge.at(765, 480), grey(128)); // mid-grey box
    EXPECT_EQ(pluge.at(690, 58), 0xFF0000u);  // red patch
    EXPECT_EQ(pluge.at(840, 96), 0xFFFF00u);  // yellow patch
}

TEST_F(LevelsE2e, RampOpensAtDepth24) {
    start(24);
    const Point ramp = toolbar_button_centre(5, kW, kH);
    const std::vector<uint32_t> want =
        render_headless([&](HeadlessPlatform& p) { p.click(ramp.x, ramp.y); });
    open_screen(session_, "frmRamp", kW, kH);
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, want).empty(); }, 10s);
    session_.save(shot, "ramp");
    EXPECT_EQ(first_difference(shot, want), "");
    EXPECT_EQ(shot.at(0, 10), grey(0));
    EXPECT_EQ(shot.at(kW - 1, 10), grey(255));
    for (int x = 1; x < kW; ++x) ASSERT_GE(shot.at(x, 10) & 0xFF, shot.at(x - 1, 10) & 0xFF) << x;
}

bool window_gone(XSession& x, XWindow id, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        bool up = false;
        for (const TopWindow& w : x.top_windows()) up = up || w.id == id;
        if (!up) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Two screenshots alike a moment apart: the screen has settled (the hover highlight drawn).
Screenshot settled(E2eSession& session) {
    Screenshot last = session.x().screenshot();
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(100ms);
        Screenshot now = session.x().screenshot();
        if (now.rgb == last.rgb) return now;
        last = now;
    }
    return last;
}

TEST_F(LevelsE2e, AtDepth16TheRampButtonOnlyExplainsAndOkLeavesTheMainWindowAsItWas) {
    start(16);
    const Point ramp = toolbar_button_centre(5, kW, kH);
    session_.x().move_pointer(ramp.x, ramp.y);
    const Screenshot before = settled(session_);
    session_.x().click(1);
    const auto box = session_.wait_for_window(
        [](const TopWindow& w) { return w.name == "Screen Property Error"; }, 10s);
    ASSERT_TRUE(box) << "no box; stderr: " << session_.program_stderr();
    session_.save(session_.x().screenshot(), "depth16-box");

    // Without a window manager the box takes no focus of its own; Return until it goes.
    bool gone = false;
    for (int attempt = 0; attempt < 3 && !gone; ++attempt) {
        session_.x().focus(box->id);
        session_.x().key("Return");
        gone = window_gone(session_.x(), box->id, 3s);
    }
    ASSERT_TRUE(gone) << "the box is still up after Return";
    // A clicked button shows its hover look again once the pointer moves.
    session_.x().move_pointer(ramp.x + 1, ramp.y);
    // The main window as it was, the status bar aside (its clock runs).
    const int bar_top = kH * 9 / 10;
    const Screenshot after = session_.wait_for_screen(
        [&](const Screenshot& s) {
            for (int y = 0; y < bar_top; ++y)
                for (int x = 0; x < kW; ++x)
                    if (s.at(x, y) != before.at(x, y)) return false;
            return true;
        },
        5s);
    session_.save(after, "depth16-after");
    for (int y = 0; y < bar_top; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
    EXPECT_TRUE(session_.program().running());
}

} // namespace
} // namespace vx::e2e::levels
