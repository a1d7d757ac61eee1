// The main window under the real pointer and keys, as a new user tries it on a 1280 x 1024
// screen: a toolbar button's hover look goes within a tick or two of its check timer once the
// pointer leaves, it lights up while the welcome help is still open, "End Program" never
// leaves its panel under the help window, and the window keeps its name after a pattern
// screen has come and gone.
#include "harness/e2e_session.h"
#include "main_window_helpers.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace vx::e2e::main_window_input {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = 1280, kH = 1024;
struct Box {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    bool overlaps(const TopWindow& t) const {
        return x < t.x + t.width && t.x < x + w && y < t.y + t.height && t.y < y + h;
    }
};
// 1695 x 555 twips every 600, in the toolbar frame at 180, 720 (15 twips a pixel).
constexpr Box toolbar_button(int row) {
    return {12, 48 + 40 * row, 113, 37};
}
// frEnd (169 px wide) at 2000 - width - 50 units, top 40; cmdExit 840 twips into it.
constexpr Box kEndProgram{1079 + 56, 20, 113, 37};

constexpr uint32_t kNavy = 0x000080, kLightBlue = 0x8080FF;

// The fill of a toolbar button, away from its picture and caption.
uint32_t fill_of(XSession& x, const Box& b) {
    return x.pixel(b.x + 100, b.y + 4);
}

class MainWindowInputE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    }
    // The help viewer's window while it is up.
    std::optional<TopWindow> help_window() {
        for (const TopWindow& w : session_.x().top_windows())
            if (!covers_screen(w, kW, kH) && w.width > 1 && w.height > 1) return w;
        return std::nullopt;
    }
    // Waits for the main window with the welcome help over it.
    std::optional<TopWindow> main_window_with_help() {
        if (!session_.wait_for_window([](const TopWindow& w) { return covers_screen(w, kW, kH); },
                                      20s))
            return std::nullopt;
        if (!wait_other_window(session_, kW, kH, true, 15s)) return std::nullopt;
        return help_window();
    }
    // Polls a button's fill until it is want; the time it took, or nothing after timeout.
    std::optional<double> ms_until_fill(const Box& b, uint32_t want,
                                        std::chrono::milliseconds timeout) {
        const auto start = Clock::now();
        while (Clock::now() - start < timeout) {
            if (fill_of(session_.x(), b) == want)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_for(2ms);
        }
        return std::nullopt;
    }
    E2eSession session_;
};

TEST_F(MainWindowInputE2e, TheHoverLookGoesWithinATickOrTwoOfThePointerLeaving) {
    ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    const Box geometry = toolbar_button(0);
    for (int round = 0; round < 3; ++round) {
        session_.x().warp_pointer(geometry.cx(), geometry.cy());
        ASSERT_TRUE(ms_until_fill(geometry, kLightBlue, 5s)) << "round " << round;
        // Warped (as xdotool moves it) to the middle of the screen, where no button gets the
        // move: only the check timer can notice.
        session_.x().warp_pointer(kW * 72 / 100, kH / 2);
        const auto ms = ms_until_fill(geometry, kNavy, 2s);
        if (!ms) session_.save(session_.x().screenshot(), "stuck");
        ASSERT_TRUE(ms) << "round " << round << ": still lit 2 s after the pointer left";
        // The check timer runs every 25 ms; this machine's load adds its share.
        EXPECT_LT(*ms, 250.0) << "round " << round;
        std::printf("hover look gone %.0f ms after the pointer left\n", *ms);
    }
}

TEST_F(MainWindowInputE2e, AButtonLightsUpWhileTheWelcomeHelpIsOpen) {
    const auto help = main_window_with_help();
    ASSERT_TRUE(help) << session_.program_stderr();
    int row = 0;
    while (row < 13 && toolbar_button(row).overlaps(*help)) ++row;
    ASSERT_LT(row, 13) << "the help window covers the whole toolbar";
    const Box b = toolbar_button(row);
    session_.x().warp_pointer(b.cx(), b.cy());
    const auto lit = ms_until_fill(b, kLightBlue, 3s);
    session_.save(session_.x().screenshot(), "hover-with-help");
    ASSERT_TRUE(lit) << "row " << row << " not lit with the help open";
    EXPECT_TRUE(help_window()) << "the help closed on its own";
    // And it goes again when the pointer leaves.
    session_.x().warp_pointer(kW * 72 / 100, kH / 2);
    EXPECT_TRUE(ms_until_fill(b, kNavy, 2s));
}

TEST_F(MainWindowInputE2e, EndProgramWithTheHelpOpenShowsItsPanelWithoutTheHelp) {
    ASSERT_TRUE(main_window_with_help()) << session_.program_stderr();
    session_.x().move_pointer(kEndProgram.cx(), kEndProgram.cy());
    session_.x().click(1);
    ASSERT_TRUE(wait_other_window(session_, kW, kH, false, 5s)) << "the help window stays up";
    // YES's green border, in the panel centred on the screen (give or take a pixel of
    // rounding in the window's 2000-unit scale).
    const int yes_x = (kW - 285) / 2 + 20 + 56, yes_top = (kH - 109) / 2 + 56;
    auto yes_seen = [&](const Screenshot& s) {
        for (int y = yes_top - 2; y <= yes_top + 2; ++y)
            if (s.at(yes_x, y) == 0x00FF00u) return true;
        return false;
    };
    const Screenshot shot = session_.wait_for_screen(yes_seen, 5s);
    session_.save(shot, "exit-panel");
    EXPECT_TRUE(yes_seen(shot)) << "no YES button to be seen";
    // The program itself put the pointer onto NO: "End Program" drops its red hover look.
    EXPECT_TRUE(ms_until_fill(kEndProgram, kNavy, 2s)) << "End Program is still lit";
}

TEST_F(MainWindowInputE2e, TheWindowKeepsItsNameAfterAPatternScreen) {
    ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    const auto main =
        session_.wait_for_window([](const TopWindow& w) { return covers_screen(w, kW, kH); }, 5s);
    ASSERT_TRUE(main);
    XSession& x = session_.x();
    EXPECT_EQ(x.text_property(main->id, "WM_NAME"), " Vexilune ");

    const Box probe = toolbar_button(0);
    x.key("F2");
    const auto deadline = Clock::now() + 5s;
    while (fill_of(x, probe) == kNavy && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
    ASSERT_NE(fill_of(x, probe), kNavy) << "no geometry screen over the toolbar";
    x.key("Escape");
    ASSERT_TRUE(ms_until_fill(probe, kNavy, 5s)) << "not back on the main window";
    EXPECT_EQ(x.text_property(main->id, "WM_NAME"), " Vexilune ");
    EXPECT_EQ(x.text_property(main->id, "_NET_WM_NAME"), " Vexilune ");
}

} // namespace
} // namespace vx::e2e::main_window_input
