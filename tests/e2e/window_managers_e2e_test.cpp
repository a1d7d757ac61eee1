// The real program under the common window managers (openbox, and Xfce's xfwm4): the About
// box stays in front of the full-screen main window after a click on that window, and OK
// gives the main window its input back; the help viewer's windows are dialogs of the main
// window, a desktop panel stays behind the main window while the viewer has the focus (openbox)
// and once the main window has it again; the modes list shows no selected line after a press
// moved across it; and exits through End Program then YES, with the pointer moving all along, end
// with status 0 and print nothing.
#include "harness/e2e_session.h"
#include "harness/window_manager.h"
#include "main_window_helpers.h"
#include "modes_reference.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vx::e2e::window_managers {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = 1024, kH = 768;
constexpr int kPanelH = 30;
constexpr uint32_t kPanel = 0xFF00FF, kStatusGrey = 0xC0C0C0, kPaleYellow = 0xFFFFC0;
constexpr uint32_t kWhite = 0xFFFFFF, kNavy = 0x000080;

class UnderAWindowManager : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(start_window_manager(session_, GetParam(), wm_), "");
    }
    void TearDown() override {
        session_.program().kill_all();
        wm_.kill_all();
    }

    XSession& x() { return session_.x(); }
    void click_at(Point p) {
        x().move_pointer(p.x, p.y);
        x().click(1);
    }
    bool wait_pixel(int px, int py, uint32_t want, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (x().pixel(px, py) == want) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    std::vector<XWindow> main_clients() {
        for (const TopWindow& w : x().top_windows())
            if (covers_screen(w, kW, kH)) return x().client_windows(w.id);
        return {};
    }
    // Through the tools sub-menu, as the engineer opens its entries.
    void open_tools_entry(int index) {
        const Point tools = control_centre("cmd", 12, kW, kH);
        x().move_pointer(tools.x, tools.y);
        std::this_thread::sleep_for(200ms);
        const Point entry = control_centre("tool", index, kW, kH);
        x().move_pointer(entry.x, entry.y);
        std::this_thread::sleep_for(150ms);
        x().click(1);
    }
    // End Program, then YES on the exit panel.
    void end_program() {
        click_at({829 + 56 + 56, 15 + 18});
        ASSERT_TRUE(wait_pixel(390 + 56, 330 + 56, 0x00FF00, 5s)) << "no exit panel";
        click_at({390 + 56, 330 + 56 + 16});
    }

    E2eSession session_;
    ChildProcess wm_;
};

TEST_P(UnderAWindowManager, TheAboutBoxStaysInFrontAndOKGivesTheMainWindowBack) {
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    open_tools_entry(14);
    std::optional<std::pair<XWindow, Point>> box;
    const auto deadline = Clock::now() + 10s;
    while (!box && Clock::now() < deadline) {
        box = client_named(x(), "About Vexilune");
        if (!box) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(box) << "no About box";
    const Point at = box->second;
    // Pale yellow below the credits strip, where no control sits.
    ASSERT_TRUE(wait_pixel(at.x + 440, at.y + 140, kPaleYellow, 5s)) << "the box is not shown";

    // A click on the main window, well away from the box.
    click_at({500, 120});
    std::this_thread::sleep_for(700ms);
    const Screenshot after_click = x().screenshot();
    session_.save(after_click, "after-click");
    EXPECT_EQ(after_click.at(at.x + 440, at.y + 140), kPaleYellow)
        << "the main window covers the About box";

    // OK: 4800, 2820 twips into the box, 1815 x 319.
    click_at({at.x + 380, at.y + 198});
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !client_named(x(), "About Vexilune");
        if (!gone) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(gone) << "OK did not close the box";
    // The main window takes the pointer and the keys again: the geometry screen's button,
    // then Escape back.
    click_at(toolbar_button_centre(0, kW, kH));
    EXPECT_TRUE(wait_pixel(0, 10, kWhite, 5s)) << "the toolbar did not answer";
    x().key("Escape");
    const auto back = Clock::now() + 5s;
    while (x().pixel(0, 10) == kWhite && Clock::now() < back) std::this_thread::sleep_for(20ms);
    EXPECT_NE(x().pixel(0, 10), kWhite) << "Escape did not reach the geometry screen";
}

// xfwm4 (4.18) keeps a full-screen window above the panel only while that window itself has
// the focus: with any other window focused, even the program's own About box, transient for
// the main window and in its group, it lets the panel over it. So the panel's staying behind
// while help has the focus is asserted under openbox; what the program owes every window
// manager (the viewer's windows owned by the main window, the panel behind again once the
// main window has the focus) under both.
TEST_P(UnderAWindowManager, APanelStaysBehindTheMainWindowWhileHelpHasTheFocus) {
    x().open_bottom_panel(kPanelH, kPanel);
    ASSERT_TRUE(wait_pixel(100, kH - 12, kPanel, 5s)) << "the panel is not on the screen";
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(
        session_.wait_for_window([](const TopWindow& w) { return covers_screen(w, kW, kH); }, 20s))
        << session_.program_stderr();
    ASSERT_TRUE(wait_other_window(session_, kW, kH, true, 15s)) << "no welcome help";
    // The viewer has the focus once the window manager has given it.
    const std::vector<XWindow> main = main_clients();
    const auto focused = Clock::now() + 5s;
    auto help_focused = [&] {
        const XWindow f = x().input_focus();
        return f > 1 && std::find(main.begin(), main.end(), f) == main.end();
    };
    while (!help_focused() && Clock::now() < focused) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(help_focused()) << "the help viewer did not get the focus";
    const XWindow viewer = x().input_focus();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(x().transient_for(viewer), main[0]) << "the viewer is no dialog of the main window";
    EXPECT_NE(x().window_group(main[0]), 0u);
    EXPECT_EQ(x().window_group(viewer), x().window_group(main[0]))
        << "the viewer is not in the main window's group";
    if (GetParam() == WindowManager::Openbox) {
        // The status bar shows where the panel is, all along.
        int covered = 0, looks = 0;
        for (; looks < 40; ++looks) {
            covered += x().pixel(100, kH - 12) == kStatusGrey;
            std::this_thread::sleep_for(25ms);
        }
        session_.save(x().screenshot(), "help-focused");
        EXPECT_EQ(covered, looks) << "the panel showed over the status bar";
        EXPECT_TRUE(help_focused());
    }
    // A click on the main window closes help and gives the main window the focus.
    click_at({250, 300});
    EXPECT_TRUE(wait_pixel(100, kH - 12, kStatusGrey, 5s))
        << "the panel covers the status bar of the focused main window: "
        << session_.save(x().screenshot(), "main-focused");
}

TEST_P(UnderAWindowManager, TheModesListKeepsNoLineSelectedAfterAPressMovedAcrossIt) {
    const ModesReference ref = render_modes_reference(kW, kH);
    ASSERT_FALSE(ref.rgb.empty());
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    open_tools_entry(8);
    const Rect lines{ref.list.x + 2, ref.list.y + 2, ref.list.width - 4, ref.list.height - 4};
    auto highlighted = [&](const Screenshot& s) {
        int n = 0;
        for (int y = lines.y; y < lines.bottom(); ++y)
            for (int x = lines.x; x < lines.right(); ++x) n += s.at(x, y) == kNavy;
        return n;
    };
    // The mode in use (Xvfb offers one) is highlighted when the screen opens.
    const Screenshot opened =
        session_.wait_for_screen([&](const Screenshot& s) { return highlighted(s) > 0; });
    ASSERT_GT(highlighted(opened), 0) << session_.save(opened, "no-modes");

    const int first_line = lines.y + ref.row_height / 2;
    struct Drag {
        int from_y, to_y;
    };
    // On the line and along it; from below it up onto it.
    for (const Drag d :
         {Drag{first_line, first_line + 3}, Drag{first_line + 3 * ref.row_height, first_line}}) {
        SCOPED_TRACE("from y " + std::to_string(d.from_y));
        x().move_pointer(lines.x + 30, d.from_y);
        x().button(1, true);
        const int step = d.to_y > d.from_y ? 1 : -1;
        for (int y = d.from_y; y != d.to_y + step; y += step) {
            x().move_pointer(lines.x + 30, y);
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(300ms);
        const Screenshot held = x().screenshot();
        EXPECT_EQ(highlighted(held), 0) << "while held: " << session_.save(held, "held");
        x().button(1, false);
        std::this_thread::sleep_for(300ms);
        const Screenshot released = x().screenshot();
        EXPECT_EQ(highlighted(released), 0) << "released: " << session_.save(released, "released");
    }
}

// The pointer is nudged on a second connection all along, so that the program's event loop
// is woken right up to its end.
TEST_P(UnderAWindowManager, EveryExitThroughYesEndsWithStatusZeroAndNothingPrinted) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
        std::atomic<bool> stop = false;
        std::thread mover([&] {
            XSession pointer;
            if (!pointer.open(session_.display())) return;
            while (!stop) pointer.nudge_pointer();
            pointer.close();
        });
        end_program();
        const auto status = session_.program().wait_for_exit(10s);
        stop = true;
        mover.join();
        ASSERT_TRUE(status) << "still running after YES";
        EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
        EXPECT_EQ(session_.program_stderr(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnderAWindowManager,
                         ::testing::Values(WindowManager::Openbox, WindowManager::Xfwm4),
                         [](const auto& info) { return name_of(info.param); });

} // namespace
} // namespace vx::e2e::window_managers
