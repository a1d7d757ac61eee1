// vexilune.exe under wine beside the Linux build on the same screen size, one after the
// other in the same run: the time from start to the splash's first frame and to the main
// window complete, the processor time while idle, and the memory then. Both must be idle
// at (next to) no processor time; the numbers are reported for comparing.
#include "cpu_usage.h"
#include "harness/process_stats.h"
#include "main_window_helpers.h"
#include "screen_helpers.h"
#include "wine_program.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vx::e2e::beside_linux {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920, kH = 1080;
constexpr uint32_t kNavy = 0x000080, kStatusGrey = 0xC0C0C0;

struct Measured {
    double first_frame_ms = -1, main_window_ms = -1, idle_cpu_percent = -1;
    long rss_kb = -1;
};

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Starts the program as start says, then times and measures it.
Measured measure(E2eSession& session, const std::function<std::string()>& start) {
    Measured m;
    session.x().watch_windows();
    const Clock::time_point t0 = Clock::now();
    if (!start().empty()) return m;
    const Point probe = toolbar_button_centre(0, kW, kH);
    const auto deadline = t0 + 60s;
    bool mapped = false;
    while (Clock::now() < deadline && m.main_window_ms < 0) {
        for (const WindowChange& c : session.x().changes()) mapped = mapped || c.mapped;
        // The splash's first frame: anything but black inside the first window mapped.
        if (mapped && m.first_frame_ms < 0) {
            for (const TopWindow& w : session.x().top_windows())
                if (w.width > 1 && w.width < kW &&
                    session.x().pixel(w.x + w.width / 2, w.y + w.height / 2) != 0)
                    m.first_frame_ms = ms_since(t0);
        }
        if (session.x().pixel(probe.x, probe.y - 14) == kNavy &&
            session.x().pixel(100, kH - 12) == kStatusGrey)
            m.main_window_ms = ms_since(t0);
        else
            std::this_thread::sleep_for(2ms);
    }
    if (m.main_window_ms < 0 || !main_window_alone(session, kW, kH)) return m;
    std::this_thread::sleep_for(1s); // the last frame and the viewer's going settle
    m.idle_cpu_percent = cpu_percent_over(session.program().pid(), 5s);
    if (const auto stats = process_stats(session.program().pid())) m.rss_kb = stats->rss_kb;
    return m;
}

void report(const char* who, const Measured& m) {
    std::printf("%-24s start to first frame %6.0f ms, to main window %6.0f ms, idle CPU %.2f %% "
                "of a core, resident memory %ld KiB\n",
                who, m.first_frame_ms, m.main_window_ms, m.idle_cpu_percent, m.rss_kb);
}

TEST(BesideLinuxE2e, BothBuildsStartAndIdleAtNoProcessorTime) {
    ASSERT_EQ(wine::prepare_prefix(), "");
    Measured linux_build, windows_cold, windows_build;
    {
        E2eSession session;
        ASSERT_EQ(session.start_display({kW, kH, 24}), "");
        linux_build = measure(session, [&] {
            return session.start_program({program_under_test(VX_LINUX_PROGRAM)},
                                         {{"ASAN_OPTIONS", "detect_leaks=0"}});
        });
    }
    // Once with wine's own start-up (its server and desktop process), once as on a Windows
    // session where they already run.
    for (bool warm : {false, true}) {
        wine::WineSession session;
        ASSERT_EQ(session.start_display({kW, kH, 24}), "");
        if (warm) {
            ASSERT_EQ(wine::warm_up(session.display()), "");
        }
        (warm ? windows_build : windows_cold) = measure(session, [&] {
            return session.start_program(wine::command("vexilune.exe"), wine::environment());
        });
    }
    report("Linux (SDL)", linux_build);
    report("Windows, wine starting", windows_cold);
    report("Windows, wine running", windows_build);
    for (const Measured* m : {&linux_build, &windows_cold, &windows_build}) {
        EXPECT_GT(m->main_window_ms, 0);
        EXPECT_GE(m->idle_cpu_percent, 0);
        EXPECT_LT(m->idle_cpu_percent, 2.0);
    }
}

} // namespace
} // namespace vx::e2e::beside_linux
