// vexilune.exe under wine as the engineer meets it on Windows: the main window's gradient,
// F2's grid equal to vexilune-render's picture, Escape back, a second copy refused with the
// Critical Error box, End Program then YES, F1's help viewer ending with the program, and
// the sound test's request reaching winmm; each on a bare X server and under openbox.
#include "harness/png_file.h"
#include "main_window_helpers.h"
#include "screen_compare.h"
#include "screen_helpers.h"
#include "wine_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

namespace vx::e2e::win_program {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kGreen = 0x00FF00;
// A bare X server's focus: the keys go to the window under the pointer.
constexpr XWindow kPointerRoot = 1;

// A pattern screen as vexilune-render draws it at the test's size.
Screenshot rendered(const std::string& screen) {
    const std::string path = test_output_prefix() + "-" + screen + "-rendered.png";
    ChildProcess render;
    Screenshot shot;
    if (!render
             .start({VX_RENDER, screen, std::to_string(kW) + "x" + std::to_string(kH), path}, {},
                    "", "")
             .empty())
        return shot;
    const auto status = render.wait_for_exit(30s);
    if (status && status->exited && status->code == 0) load_png(path, shot);
    return shot;
}

// The main window's gradient: right of the toolbar, below the End Program button, above the
// status bar. Only text differs between Windows and Linux (each system's own fonts).
constexpr Rect kGradient{200, 80, 600, 560};

class WinProgramE2e : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start({kW, kH, 24}, GetParam(), "vexilune.exe", debug_channels()), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
        // Under openbox wine takes the focus it is offered (WM_TAKE_FOCUS) a moment after the
        // viewer's window goes; keys pressed before then reach the window manager's own window.
        ASSERT_TRUE(poll_until(5s, [&] { return main_window_has_focus(); }))
            << "the main window has not the focus";
    }
    bool main_window_has_focus() {
        const XWindow focus = session_.x().input_focus();
        if (focus == kPointerRoot) return true;
        for (const TopWindow& w : session_.x().top_windows())
            if (covers_screen(w, kW, kH))
                for (XWindow client : session_.x().client_windows(w.id))
                    if (client == focus) return true;
        return false;
    }
    std::string wait_for(const Screenshot& want, const std::string& label, Rect only) {
        const Screenshot shot = session_.wait_for_screen(
            [&](const Screenshot& s) { return first_difference(s, want, {}, only).empty(); }, 10s);
        const std::string diff = first_difference(shot, want, {}, only);
        return diff.empty() ? diff : diff + " (" + session_.save(shot, label) + ")";
    }
    // What wine reports of the program's calls (to stderr); none by default.
    virtual std::string debug_channels() const { return "-all"; }
    wine::WineSession session_;
};

TEST_P(WinProgramE2e, TheGridOfF2EqualsTheRenderedOneAndEscapeReturns) {
    const Screenshot main = as_screenshot(HeadlessMain(kW, kH).platform.screen());
    const Screenshot grid = rendered("frmGeometry");
    ASSERT_EQ(grid.width, kW) << "vexilune-render drew no grid";
    EXPECT_EQ(wait_for(main, "main", kGradient), "");

    session_.x().key("F2");
    session_.x().key("Shift_L"); // the panel's text is the only thing drawn by the fonts
    EXPECT_EQ(wait_for(grid, "grid", {0, 0, kW, kH}), "");

    session_.x().move_pointer(kW - 40, kH / 2);
    session_.x().key("Escape");
    EXPECT_EQ(wait_for(main, "escape", kGradient), "");
}

TEST_P(WinProgramE2e, EndProgramThenYesEndsWithStatusZero) {
    const Point end = control_centre("cmdExit", -1, kW, kH);
    session_.x().move_pointer(end.x, end.y);
    session_.x().click(1);
    // The YES button's border is the only green in the middle of the screen; the first of it
    // is its top left corner.
    std::optional<Point> yes;
    const Screenshot panel = session_.wait_for_screen(
        [&](const Screenshot& s) {
            for (int y = kH / 3; y < kH * 2 / 3 && !yes; ++y)
                for (int x = kW / 4; x < kW * 3 / 4 && !yes; ++x)
                    if (s.at(x, y) == kGreen) yes = Point{x, y};
            return yes.has_value();
        },
        10s);
    session_.save(panel, "exit-panel");
    ASSERT_TRUE(yes) << "no YES button";
    session_.x().move_pointer(yes->x + 40, yes->y + 12);
    session_.x().click(1);
    const auto status = session_.program().wait_for_exit(10s);
    ASSERT_TRUE(status) << "still running after YES";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

TEST_P(WinProgramE2e, ASecondCopyIsRefusedWithTheCriticalErrorBox) {
    auto env = wine::environment();
    env["DISPLAY"] = session_.display();
    EXPECT_EQ(second_copy_refused(session_, wine::command("vexilune.exe"), env, 20s), "");
    EXPECT_TRUE(session_.program().running());
}

TEST_P(WinProgramE2e, F1OpensTheHelpViewerAndItEndsWithTheProgram) {
    session_.x().key("F1");
    ASSERT_TRUE(wait_other_window(session_, kW, kH, true, 15s)) << session_.program_stderr();
    EXPECT_FALSE(wine::processes_named("vexilune-help.exe").empty());
    session_.save(session_.x().screenshot(), "help");

    // Ended as hard as a program can end, alone (the viewer is not told): its input closes
    // and its job goes.
    session_.program().signal(SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!wine::processes_named("vexilune-help.exe").empty() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(wine::processes_named("vexilune-help.exe").empty())
        << "the viewer outlived the program";
}

// Wine here has no sound device: what is checked is what reaches winmm. Its trace shows the
// request's flags (0x2000B: a file, asynchronous, looping, no default sound), the file it
// opened and the format it read from it; then the stop request.
class WinSoundE2e : public WinProgramE2e {
protected:
    std::string debug_channels() const override { return "+winmm"; }
};

TEST_P(WinSoundE2e, ToneReachesWinmmAsALoopingFileAndSoundOffStopsIt) {
    choose_sound_option(session_, 1, kW, kH);
    auto reached = [&](const std::string& what, size_t from = 0) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (session_.program_stderr().find(what, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    };
    EXPECT_TRUE(reached("fdwSound=0002000B"));
    EXPECT_TRUE(reached("tone.wav\" !"));
    EXPECT_TRUE(reached("nSamplesPerSec=44100"));
    EXPECT_TRUE(reached("waveOutOpen"));
    const size_t before_stop = session_.program_stderr().size();
    choose_sound_option(session_, 3, kW, kH);
    EXPECT_TRUE(reached("pszSound='0000000000000000' hmod=0000000000000000 fdwSound=00000000",
                        before_stop));
}

// A bare X server, and openbox, which decorates, places and focuses what wine maps.
const auto kDesktops = ::testing::Values(WindowManager::None, WindowManager::Openbox);
std::string desktop_name(const ::testing::TestParamInfo<WindowManager>& info) {
    return name_of(info.param);
}
INSTANTIATE_TEST_SUITE_P(Desktops, WinProgramE2e, kDesktops, desktop_name);
INSTANTIATE_TEST_SUITE_P(Desktops, WinSoundE2e, kDesktops, desktop_name);

} // namespace
} // namespace vx::e2e::win_program
