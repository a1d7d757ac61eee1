// The program as a native client of a Wayland compositor whose output is scaled (by 1, 2,
// 1.5 and 1.25 on sway, 1366 x 768 and 4K outputs among them; by 1 and 2 on weston): the main
// window covers the output in its device pixels and reports their number, and the geometry grid,
// the resolution lines at one pixel and the moire mesh equal, pixel for pixel, their rendering at
// the output's device size; End Program ends it cleanly there.
#include "harness/poll.h"
#include "harness/process_stats.h"
#include "harness/wayland/wayland_desktop.h"
#include "modes_reference.h"
#include "screen_compare.h"
#include "screen_helpers.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace vx::e2e::wayland_desktop {
namespace {

// Both compositors here run their outputs at 60 Hz.
constexpr int kRefresh = 60;

// The widths of the runs of want's colour along row y, left to right.
std::vector<int> runs(const Screenshot& s, int y, uint32_t colour) {
    std::vector<int> widths;
    int run = 0;
    for (int x = 0; x <= s.width; ++x) {
        if (x < s.width && s.at(x, y) == colour) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    return widths;
}

class WaylandDesktopE2e : public ::testing::TestWithParam<DesktopSpec> {
protected:
    void SetUp() override {
        ASSERT_EQ(desktop_.start(GetParam()), "");
        w_ = GetParam().width;
        h_ = GetParam().height;
        pointer_ = {w_ - 8, h_ - 8, 8, 8};
        // Off every control: a lit toolbar button would differ from the rendering.
        desktop_.park_pointer();
        ASSERT_EQ(desktop_.start_program({VX_PROGRAM}, program_env()), "");
        test::ScreenFixture fx({w_, h_, 32, kRefresh});
        fx.main().Show();
        fx.advance(0);
        main_ = as_screenshot(fx.screen_image());
        // The runtime clock turns a minute after the start.
        const StatusBar& bar = fx.main().StatusBar1;
        runtime_ = bar.panel_rect(2).translated(bar.screen_bounds().x, bar.screen_bounds().y);
        hint_ = bar.panel_rect(1).translated(bar.screen_bounds().x, bar.screen_bounds().y);
        // The main window, then the welcome topic of the help viewer that comes with it.
        // weston puts the viewer in front (and its own panel over the full-screen window
        // while the viewer is active): a click on the main window's background ends it.
        // sway keeps a full-screen window in front of new ones and its keys with it.
        // (Below the top eighth, where weston's panel may already lie over it.)
        const Rect toolbar{0, h_ / 8, fx.main().ctl<Control>("cmd", 0).screen_bounds().right(),
                           h_ * 3 / 4};
        const Screenshot up = desktop_.wait_for_screen(
            [&](const Screenshot& s) {
                return first_difference(s, main_, {runtime_}, toolbar).empty();
            },
            30s);
        ASSERT_EQ(first_difference(up, main_, {runtime_}, toolbar), "")
            << desktop_.save(up, "start") << " " << desktop_.program_stderr() << "stacks: "
            << save_stacks(desktop_.program().pid(), desktop_.file_prefix() + "-stacks.txt");
        if (GetParam().compositor == Compositor::Weston) {
            const Rect right{w_ / 2, 0, w_ / 2, h_};
            desktop_.wait_for_screen(
                [&](const Screenshot& s) {
                    return !first_difference(s, main_, {runtime_, pointer_}, right).empty();
                },
                15s);
            // Clicked until the main window is all there is.
            for (int attempt = 0; attempt < 5; ++attempt) {
                desktop_.move_pointer(w_ / 4, h_ / 2);
                desktop_.click_left();
                desktop_.park_pointer();
                const Screenshot s = desktop_.wait_for_screen(
                    [&](const Screenshot& s) {
                        return first_difference(s, main_, {runtime_, pointer_}).empty();
                    },
                    3s);
                if (first_difference(s, main_, {runtime_, pointer_}).empty()) break;
            }
        }
    }

    virtual std::map<std::string, std::string> program_env() const { return {}; }

    // The screen as the headless platform shows it at the output's device size, after what
    // `steps` does to it.
    Screenshot render(const std::function<void(test::ScreenFixture&)>& steps) {
        test::ScreenFixture fx({w_, h_, 32, kRefresh});
        fx.main().Show();
        fx.advance(0);
        steps(fx);
        return as_screenshot(fx.screen_image());
    }

    // Waits until the output shows want; the difference left (and the saved screenshot) if
    // it never does.
    std::string wait_for(const Screenshot& want, const std::string& label,
                         std::vector<Rect> skip = {}, Rect only = {0, 0, 1 << 20, 1 << 20}) {
        skip.push_back(pointer_);
        const Screenshot shot = desktop_.wait_for_screen(
            [&](const Screenshot& s) { return first_difference(s, want, skip, only).empty(); },
            15s);
        std::string diff = first_difference(shot, want, skip, only);
        if (!diff.empty()) diff += " (" + desktop_.save(shot, label) + ")";
        return diff;
    }

    // Clicks the centre of a control of the screen shown on the headless platform.
    void click(const Control& c) {
        const Rect r = c.screen_bounds();
        desktop_.move_pointer(r.x + r.width / 2, r.y + r.height / 2);
        desktop_.click_left();
        desktop_.park_pointer();
    }

    WaylandDesktop desktop_;
    int w_ = 0, h_ = 0;
    Screenshot main_; // the main window as it must look
    Rect runtime_;    // its runtime clock's panel
    Rect hint_;       // its panel naming the last toolbar button the pointer was over
    // The compositor draws the pointer into the output: it is parked in the bottom-right
    // corner, where the tip of its arrow shows.
    Rect pointer_;
};

TEST_P(WaylandDesktopE2e, MainWindowCoversTheOutputAndReportsItsDeviceSize) {
    // The rendering's status bar names the device size; the whole output, status bar
    // included, must equal it.
    test::ScreenFixture fx({w_, h_, 32, kRefresh});
    fx.main().Show();
    fx.advance(0);
    const std::string area = fx.main().StatusBar1.Panels(3).Text();
    EXPECT_NE(area.find(std::to_string(w_) + " x " + std::to_string(h_)), std::string::npos)
        << area;
    EXPECT_EQ(wait_for(main_, "main", {runtime_}), "") << desktop_.program_stderr();
}

TEST_P(WaylandDesktopE2e, PatternsAreOneImagePixelPerDevicePixel) {
    ASSERT_EQ(wait_for(main_, "main", {runtime_}), "") << desktop_.program_stderr();
    // The geometry grid, from its function key, its panel hidden by Shift.
    desktop_.key(keys::F2);
    const Screenshot grid = render([](test::ScreenFixture& fx) {
        fx.open("frmGeometry");
        fx.key(key::Shift, 1);
    });
    desktop_.key(keys::Shift);
    EXPECT_EQ(wait_for(grid, "grid"), "");
    // Measured apart for the record: along a row that crosses only vertical lines of the
    // grid (white on black), each line is one device pixel wide.
    int row = -1;
    for (int y = h_ / 2; y < h_ && row < 0; ++y) {
        const std::vector<int> r = runs(grid, y, 0xFFFFFF);
        if (!r.empty() && *std::max_element(r.begin(), r.end()) == 1) row = y;
    }
    ASSERT_GE(row, 0);
    const std::vector<int> widths = runs(desktop_.screenshot(), row, 0xFFFFFF);
    ASSERT_FALSE(widths.empty());
    const int widest = *std::max_element(widths.begin(), widths.end());
    EXPECT_EQ(widest, 1);
    EXPECT_EQ(*std::min_element(widths.begin(), widths.end()), 1);
    RecordProperty("widest_vertical_grid_line_px", widest);
    desktop_.key(keys::Escape);

    ASSERT_EQ(wait_for(main_, "back-from-grid", {runtime_}), "");

    // The resolution lines at "1 Pixel", from the toolbar, through pointer clicks placed in
    // device pixels.
    {
        test::ScreenFixture fx({w_, h_, 32, kRefresh});
        Form& screen = fx.open("frmResolutionLines");
        click(fx.main().ctl<Control>("cmd", find_screen("frmResolutionLines")->info.toolbar));
        click(screen.ctl<Control>("optSpace", 0));
        fx.click("optSpace", 0);
        fx.key(key::Shift, 1);
        desktop_.key(keys::Shift);
        EXPECT_EQ(wait_for(as_screenshot(fx.screen_image()), "resolution-1px"), "");
    }
    desktop_.key(keys::Escape);
    ASSERT_EQ(wait_for(main_, "back-from-lines", {runtime_, hint_}), "");

    // The moire mesh.
    const Screenshot moire = render([](test::ScreenFixture& fx) {
        fx.open("frmMoire");
        fx.key(key::Shift, 1);
    });
    const Point button = toolbar_button_centre(find_screen("frmMoire")->info.toolbar, w_, h_);
    desktop_.move_pointer(button.x, button.y);
    desktop_.click_left();
    desktop_.park_pointer();
    desktop_.key(keys::Shift);
    EXPECT_EQ(wait_for(moire, "moire"), "");
}

// Here the program runs without LeakSanitizer's check at exit: the GL driver its renderer
// loads (Mesa's) is unloaded before then, and what that driver keeps is reported under an
// unknown module, which no suppression can name. The X11 end-to-end tests check the same
// shutdown with the check on.
class WaylandExitE2e : public WaylandDesktopE2e {
protected:
    std::map<std::string, std::string> program_env() const override {
        return {{"LSAN_OPTIONS", "detect_leaks=0"}};
    }
};

TEST_P(WaylandExitE2e, EndProgramThenYesEndsWithStatusZero) {
    ASSERT_EQ(wait_for(main_, "main", {runtime_}), "") << desktop_.program_stderr();
    // The confirmation panel, then its YES, where they are at this size.
    test::ScreenFixture fx({w_, h_, 32, kRefresh});
    fx.main().Show();
    fx.advance(0);
    const Control& end = fx.main().ctl<Control>("cmdExit");
    click(end);
    fx.click(end);
    const Screenshot panel = as_screenshot(fx.screen_image());
    EXPECT_EQ(wait_for(panel, "exit-panel", {runtime_, hint_}), "");
    click(fx.main().ctl<Control>("lblYES"));
    const auto status = desktop_.program().wait_for_exit(10s);
    ASSERT_TRUE(status) << "still running after YES";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe() << "\n"
                                                     << desktop_.program_stderr();
}

// The screens that report the display mode, on a scaled output: the ramp (which checks
// the colour depth first) opens, and the video card modes screen lists the output's device
// mode as the one in use.
class WaylandModesE2e : public WaylandDesktopE2e {};

TEST_P(WaylandModesE2e, TheRampOpensAndTheModesScreenListsTheDeviceMode) {
    ASSERT_EQ(wait_for(main_, "main", {runtime_}), "") << desktop_.program_stderr();
    const Screenshot ramp = render([](test::ScreenFixture& fx) { fx.open("frmRamp"); });
    const Point button = toolbar_button_centre(find_screen("frmRamp")->info.toolbar, w_, h_);
    desktop_.move_pointer(button.x, button.y);
    desktop_.click_left();
    desktop_.park_pointer();
    EXPECT_EQ(wait_for(ramp, "ramp"), "");
    desktop_.key(keys::Escape);
    ASSERT_EQ(wait_for(main_, "back-from-ramp", {runtime_, hint_}), "");

    // Tools / Help, then "Video Card Properties"; the screen itself must equal its
    // rendering (what lies around it is the compositor's: it may not minimise the main
    // window as asked).
    const ModesReference ref = render_modes_reference(w_, h_, kRefresh);
    ASSERT_FALSE(ref.rgb.empty()) << "the modes screen did not open headless";
    desktop_.move_pointer(ref.tools.x, ref.tools.y);
    std::this_thread::sleep_for(200ms);
    desktop_.move_pointer(ref.video_card.x, ref.video_card.y);
    std::this_thread::sleep_for(200ms);
    desktop_.click_left();
    desktop_.park_pointer();
    Screenshot modes;
    modes.width = w_;
    modes.height = h_;
    modes.rgb = ref.rgb;
    EXPECT_EQ(wait_for(modes, "modes", {}, ref.outer), "");
}

// A second copy in a Wayland session is refused with the "Critical Error" box. SDL's own
// Wayland boxes need zenity; the session's Xwayland shows SDL's X11 box instead. Return
// answers it, the second copy ends and the first runs on.
class WaylandSecondCopyE2e : public WaylandDesktopE2e {};

TEST_P(WaylandSecondCopyE2e, IsRefusedWithTheCriticalErrorBox) {
    ASSERT_EQ(wait_for(main_, "main", {runtime_}), "") << desktop_.program_stderr();
    ChildProcess second;
    // Without the leak check at exit, for the reason given at WaylandExitE2e.
    ASSERT_EQ(
        desktop_.start_client(second, {VX_PROGRAM}, "second", {{"LSAN_OPTIONS", "detect_leaks=0"}}),
        "");
    XSession xwayland;
    ASSERT_TRUE(xwayland.open(desktop_.xwayland_display()));
    // (weston puts the box into a frame of its own and gives it the keys.)
    std::optional<XWindow> box;
    poll_until(20s,
               [&] { return (box = xwayland.find_window_named("Critical Error")).has_value(); });
    ASSERT_TRUE(box) << "no \"Critical Error\" box; "
                     << desktop_.save(desktop_.screenshot(), "no-box")
                     << "; stderr: " << read_file(desktop_.file_prefix() + "-second-stderr.txt");
    EXPECT_FALSE(second.wait_for_exit(300ms)) << "ended before the box was answered";
    std::optional<ExitStatus> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        desktop_.key(keys::Return);
        status = second.wait_for_exit(3s);
    }
    ASSERT_TRUE(status) << "the second copy still runs after Return";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_TRUE(desktop_.program().running());
    EXPECT_EQ(wait_for(main_, "first-copy", {runtime_, hint_}), "");
}

auto desktop_name(const ::testing::TestParamInfo<DesktopSpec>& info) {
    return to_string(info.param);
}

// The usual 1, 2 and 1.5; 1.25; an odd laptop size at 2; a 4K monitor at 2. (sway 1.7
// truncates an output's size in logical units, 1366 / 1.25 to 1092: at such a scale no
// surface covers the output 1:1, whatever the client does, so the scales here divide the
// sizes.)
INSTANTIATE_TEST_SUITE_P(Desktops, WaylandDesktopE2e,
                         ::testing::Values(DesktopSpec{Compositor::Sway, 1024, 768, 1},
                                           DesktopSpec{Compositor::Sway, 2048, 1536, 2},
                                           DesktopSpec{Compositor::Sway, 1536, 1152, 1.5},
                                           DesktopSpec{Compositor::Sway, 1600, 900, 1.25},
                                           DesktopSpec{Compositor::Sway, 1366, 768, 2},
                                           DesktopSpec{Compositor::Sway, 3840, 2160, 2},
                                           DesktopSpec{Compositor::Weston, 1024, 768, 1},
                                           DesktopSpec{Compositor::Weston, 2048, 1536, 2}),
                         desktop_name);
INSTANTIATE_TEST_SUITE_P(Desktops, WaylandModesE2e,
                         ::testing::Values(DesktopSpec{Compositor::Sway, 1536, 1152, 1.5},
                                           DesktopSpec{Compositor::Weston, 2048, 1536, 2}),
                         desktop_name);
INSTANTIATE_TEST_SUITE_P(Desktops, WaylandSecondCopyE2e,
                         ::testing::Values(DesktopSpec{Compositor::Weston, 2048, 1536, 2}),
                         desktop_name);
INSTANTIATE_TEST_SUITE_P(Desktops, WaylandExitE2e,
                         ::testing::Values(DesktopSpec{Compositor::Sway, 1536, 1152, 1.5},
                                           DesktopSpec{Compositor::Weston, 2048, 1536, 2}),
                         desktop_name);

} // namespace
} // namespace vx::e2e::wayland_desktop
