// The program as the engineer meets it on a real X server: the splash with its growing green
// bar, the main window with its toolbar and status bar, a toolbar button lighting up under
// the real pointer, End Program then YES, and a second copy that is refused while the first
// keeps running.
#include "harness/e2e_session.h"
#include "main_window_helpers.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace vx::e2e::main_window {
namespace {

using Clock = std::chrono::steady_clock;

// Places on a 1024 x 768 screen, from the window's twips layout (15 twips a pixel) and, for
// the frames placed at run time, its 2000-unit scale.
constexpr int kW = 1024, kH = 768;
constexpr int kSplashW = 416, kSplashH = 188;
struct Box {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};
constexpr Box toolbar_button(int row) { // 1695 x 555 twips every 600, frame at 180, 720
    return {12, 48 + 40 * row, 113, 37};
}
constexpr Box kEndProgram{829 + 56, 15, 113, 37}; // frEnd at 2000 - width - 50, top 40
constexpr Box kYes{370 + 20, 330 + 56, 113, 33};  // in frExit, centred in the window

constexpr uint32_t kNavy = 0x000080, kLightBlue = 0x8080FF, kWhite = 0xFFFFFF;
constexpr uint32_t kStatusGrey = 0xC0C0C0, kYellow = 0xFFFF00;

bool is_main(const TopWindow& w) {
    return covers_screen(w, kW, kH);
}

class MainWindowE2e : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void start(const std::map<std::string, std::string>& env) {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        session_.x().watch_windows();
        started_ = Clock::now();
        ASSERT_EQ(session_.start_program({VX_PROGRAM}, env), "");
    }
    bool main_window_alone() { return e2e::main_window_alone(session_, kW, kH); }
    E2eSession session_;
    Clock::time_point started_;
};

// The time to end is measured without the sanitizer's leak scan at exit, which takes a
// sanitized build 0.3 to 0.6 s of its own; every other run of the program still has it.
class MainWindowEndE2e : public MainWindowE2e {
protected:
    void SetUp() override { start({{"ASAN_OPTIONS", "detect_leaks=0"}}); }
};

TEST_F(MainWindowE2e, SplashWithItsGreenBarThenTheMainWindow) {
    // The splash, centred, while its bar grows.
    const auto splash = session_.wait_for_window(
        [](const TopWindow& w) { return w.width == kSplashW && w.height == kSplashH; }, 10s);
    ASSERT_TRUE(splash) << "no splash; stderr: " << session_.program_stderr();
    EXPECT_EQ(splash->x, (kW - kSplashW) / 2);
    EXPECT_EQ(splash->y, (kH - kSplashH) / 2);
    const int bar_row = splash->y + kSplashH - 2;
    const Screenshot during = session_.wait_for_screen(
        [&](const Screenshot& s) {
            for (int x = splash->x; x < splash->x + kSplashW; ++x) {
                const uint32_t c = s.at(x, bar_row);
                if ((c & 0x00FF00) != 0 && (c & 0xFF00FF) == 0) return true;
            }
            return false;
        },
        5s);
    session_.save(during, "splash");
    const uint32_t left = during.at(splash->x, bar_row); // the bar grows from there
    EXPECT_TRUE((left & 0xFF00FF) == 0 && (left & 0x00FF00) != 0)
        << std::hex << left << ": no green bar in the splash";

    const auto main = session_.wait_for_window(is_main, 20s);
    ASSERT_TRUE(main) << "stderr: " << session_.program_stderr();

    // The gradient, the toolbar and the status bar.
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) {
            return s.at(toolbar_button(0).x + 100, toolbar_button(0).y + 4) == kNavy &&
                   s.at(100, kH - 12) == kStatusGrey;
        },
        10s);
    session_.save(shot, "main");
    for (int row = 0; row < 13; ++row) {
        const Box b = toolbar_button(row);
        EXPECT_EQ(shot.at(b.cx(), b.y), kWhite) << "button row " << row;
        EXPECT_EQ(shot.at(b.x + 100, b.y + 4), kNavy) << "button row " << row;
    }
    EXPECT_EQ(shot.at(100, kH - 12), kStatusGrey);
    EXPECT_EQ(shot.at(300, 0), 0x000000u);
    const int y = kH / 2;
    const auto blue = static_cast<uint32_t>(std::nearbyint(
        std::nearbyint(y * 2000.0 / kH) / 2000.0 * 255.0)); // the line drawn last on row y
    EXPECT_NEAR(static_cast<double>(shot.at(200, y)), blue, 1.0);
}

// The start-up as the server sees it: the splash window mapped and unmapped, then the main
// window mapped and its first frame on the screen. What the program adds to the splash's
// own time is reported (not judged here: this machine's load decides it).
TEST_F(MainWindowE2e, StartUpTimeline) {
    XSession& x = session_.x();
    std::optional<Clock::time_point> splash_on, splash_off, main_on, main_shown;
    const auto deadline = Clock::now() + 20s;
    const Box probe = toolbar_button(0);
    while (!main_shown && Clock::now() < deadline) {
        for (const WindowChange& c : x.changes()) {
            if (c.width == kSplashW && c.height == kSplashH)
                (c.mapped ? splash_on : splash_off) = c.at;
            if (c.mapped && c.width == kW && c.height == kH) main_on = c.at;
        }
        // Complete once the toolbar and the status bar, composed last, are both there.
        if (main_on && x.pixel(probe.x + 100, probe.y + 4) == kNavy &&
            x.pixel(100, kH - 12) == kStatusGrey)
            main_shown = Clock::now();
        else
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(splash_on && splash_off && main_on && main_shown)
        << "stderr: " << session_.program_stderr();
    EXPECT_LT(*splash_on, *splash_off);
    EXPECT_LE(*splash_off, *main_on) << "the main window came while the splash was up";
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    const double splash = ms(*splash_off - *splash_on), total = ms(*main_shown - started_);
    EXPECT_GE(splash, 501.0) << "501 waits of a millisecond each";
    RecordProperty("splash_ms", static_cast<int>(splash));
    RecordProperty("start_to_main_window_ms", static_cast<int>(total));
    std::printf("start %.0f ms to splash, splash %.0f ms, main window complete %.0f ms after "
                "the splash left; start to main window %.0f ms, of which %.0f beyond the "
                "splash\n",
                ms(*splash_on - started_), splash, ms(*main_shown - *splash_off), total,
                total - splash);
}

TEST_F(MainWindowE2e, APointerMoveLightsUpAToolbarButton) {
    ASSERT_TRUE(main_window_alone()) << "stderr: " << session_.program_stderr();
    const Box b = toolbar_button(3);
    session_.x().move_pointer(b.cx(), b.cy());
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return s.at(b.x + 100, b.y + 4) == kLightBlue; }, 5s);
    session_.save(shot, "hover");
    EXPECT_EQ(shot.at(b.x + 100, b.y + 4), kLightBlue);
    EXPECT_EQ(shot.at(b.cx(), b.y), kYellow); // the hover border
    // Panel 1 now holds the button's text: dark ink on the grey panel.
    int ink = 0;
    for (int x = 4; x < 300; ++x) ink += shot.at(x, kH - 12) == 0x000000u;
    EXPECT_GT(ink, 5);
    // The neighbour keeps its plain look.
    EXPECT_EQ(shot.at(toolbar_button(4).x + 100, toolbar_button(4).y + 4), kNavy);
}

TEST_F(MainWindowEndE2e, EndProgramThenYesEndsWithStatusZeroWithinASecond) {
    ASSERT_TRUE(main_window_alone()) << "stderr: " << session_.program_stderr();
    session_.x().move_pointer(kEndProgram.cx(), kEndProgram.y + 10);
    session_.x().click(1);
    const Screenshot panel = session_.wait_for_screen(
        [&](const Screenshot& s) { return s.at(kYes.cx(), kYes.y) == 0x00FF00u; }, 5s);
    session_.save(panel, "exit-panel");
    ASSERT_EQ(panel.at(kYes.cx(), kYes.y), 0x00FF00u) << "no YES button";

    session_.x().move_pointer(kYes.cx(), kYes.cy());
    const auto clicked = Clock::now();
    session_.x().click(1);
    const auto status = session_.program().wait_for_exit(3s);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
    ASSERT_TRUE(status) << "still running after YES";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_LT(ms, 1000.0);
    std::printf("YES to process end: %.0f ms\n", ms);
}

TEST_F(MainWindowE2e, ASecondCopyIsRefusedAndTheFirstKeepsRunning) {
    ASSERT_TRUE(session_.wait_for_window(is_main, 20s)) << session_.program_stderr();
    EXPECT_EQ(second_copy_refused(session_, {VX_PROGRAM},
                                  {{"DISPLAY", session_.display()}, {"SDL_AUDIODRIVER", "dummy"}},
                                  10s),
              "");

    EXPECT_TRUE(session_.program().running());
    EXPECT_TRUE(session_.wait_for_window(is_main, 1s));
}

} // namespace
} // namespace vx::e2e::main_window
