// The help viewer beside the real program, with and without a window manager: once the
// welcome help has closed and the engineer works on the geometry screen, the viewer sleeps
// (no wake-ups, no CPU, no growth); F1 afterwards still opens help; and the viewer ends
// with the program, however the program ends.
#include "harness/e2e_session.h"
#include "harness/process_stats.h"
#include "harness/window_manager.h"
#include "main_window_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace vx::e2e::help_viewer {
namespace {

constexpr int kW = 1920, kH = 1080;
constexpr auto kIdle = 20s;

struct Setting {
    const char* name;
    WindowManager window_manager;
    int end_signal; // how the program is ended
};
inline void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

class HelpViewerWithProgramE2e : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(start_window_manager(session_, GetParam().window_manager, window_manager_), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    }

    bool help_up(bool up, std::chrono::milliseconds timeout) {
        return wait_other_window(session_, kW, kH, up, timeout);
    }

    E2eSession session_;
    ChildProcess window_manager_;
};

TEST_P(HelpViewerWithProgramE2e, ClosedTheViewerSleepsStillOpensHelpAndEndsWithTheProgram) {
    // The welcome help opens with the program; a click on the main window closes it.
    ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    const auto viewers = children_named(session_.program().pid(), "vexilune-help");
    ASSERT_EQ(viewers.size(), 1u) << "one viewer serves the program";
    const pid_t viewer = viewers[0];

    // The geometry screen: its grid has a white line down the left edge.
    session_.x().key("F2");
    const Screenshot grid =
        session_.wait_for_screen([](const Screenshot& s) { return s.at(0, 10) == 0xFFFFFF; }, 10s);
    ASSERT_EQ(grid.at(0, 10), 0xFFFFFFu) << session_.save(grid, "no-grid");

    std::this_thread::sleep_for(1s);
    const auto before = process_stats(viewer);
    ASSERT_TRUE(before && !before->zombie);
    std::this_thread::sleep_for(kIdle);
    const auto after = process_stats(viewer);
    ASSERT_TRUE(after && !after->zombie) << "the viewer ended while the program runs";
    EXPECT_LT(after->voluntary_switches - before->voluntary_switches, 50)
        << "the closed viewer keeps waking up";
    EXPECT_LT(after->cpu_seconds - before->cpu_seconds, 0.1) << "the closed viewer uses CPU";
    EXPECT_LT(after->rss_kb - before->rss_kb, 1024) << "the closed viewer grows";

    // Back on the main window, F1 opens help at once, in the same viewer.
    session_.x().key("Escape");
    session_.wait_for_screen([](const Screenshot& s) { return s.at(0, 10) != 0xFFFFFF; }, 10s);
    session_.x().key("F1");
    EXPECT_TRUE(help_up(true, 10s)) << "F1 opened no help window after a rest";
    session_.save(session_.x().screenshot(), "f1-after-rest");
    EXPECT_EQ(children_named(session_.program().pid(), "vexilune-help"),
              std::vector<pid_t>{viewer});

    // The program ends; its viewer goes with it.
    session_.program().signal(GetParam().end_signal);
    ASSERT_TRUE(session_.program().wait_for_exit(10s)) << "the program did not end";
    bool viewer_gone = false;
    for (int i = 0; i < 250 && !viewer_gone; ++i) {
        const auto s = process_stats(viewer);
        viewer_gone = !s || s->zombie;
        if (!viewer_gone) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(viewer_gone) << "the viewer stayed after the program ended";
}

INSTANTIATE_TEST_SUITE_P(Desktops, HelpViewerWithProgramE2e,
                         ::testing::Values(Setting{"NoWindowManager", WindowManager::None, SIGTERM},
                                           Setting{"Openbox", WindowManager::Openbox, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::e2e::help_viewer
