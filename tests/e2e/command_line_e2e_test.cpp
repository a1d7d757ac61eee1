// The command line on a real X server: --screen Geometry puts the grid on the screen as the
// first full-screen frame, with no splash and no main window before it, and Escape leads to
// the main window; --monitor 2 opens on the second of two monitors, help viewer and all; a command
// line the program cannot follow opens nothing and says why on one line.
#include "app/screen_table.h"
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "main_window_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace vx::e2e::command_line {
namespace {

constexpr int kW = 1024, kH = 768;

// The main window and the grid as the headless platform draws them at the screen's size.
struct References {
    std::vector<uint32_t> main, grid;
    int bar_top = 0;
};

References render_references() {
    HeadlessMain h(kW, kH);
    References r;
    r.main = h.rgb();
    r.bar_top = h.main.StatusBar1.screen_bounds().y;
    open_screen(h.app, *find_screen("frmGeometry"));
    h.app.run_for(0);
    r.grid = h.rgb();
    return r;
}

// Places where the main window shows something that neither the grid, an empty window
// (black) nor the bare root window (black and white) shows: any of them in the main window's
// colour means it reached the screen. Few, so that each is read every few milliseconds.
std::vector<Point> main_window_probes(const References& r) {
    std::vector<Point> all;
    for (int y = 8; y < r.bar_top; y += 16)
        for (int x = 8; x < kW; x += 16) {
            const size_t i = static_cast<size_t>(y) * kW + x;
            if (r.main[i] != r.grid[i] && r.main[i] != 0 && r.main[i] != 0xFFFFFF)
                all.push_back({x, y});
        }
    std::vector<Point> probes;
    const size_t step = std::max<size_t>(1, all.size() / 24);
    for (size_t i = 0; i < all.size(); i += step) probes.push_back(all[i]);
    return probes;
}

std::string first_difference(const Screenshot& s, const std::vector<uint32_t>& want, int rows) {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kW; ++x)
            if (s.at(x, y) != want[static_cast<size_t>(y) * kW + x])
                return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(CommandLineE2e, ScreenGeometryIsTheFirstFullScreenFrameAndEscapeLeadsToTheMainWindow) {
    const References want = render_references();
    const std::vector<Point> probes = main_window_probes(want);
    ASSERT_GE(probes.size(), 12u);

    E2eSession session;
    ASSERT_EQ(session.start_display({kW, kH, 24}), "");
    // Off the options panel and the main window's buttons: nothing is hovered.
    session.x().move_pointer(700, 600);
    session.x().watch_windows();
    ASSERT_EQ(session.start_program({VX_PROGRAM, "--screen", "Geometry"}), "");

    // Every probe, as often as the server answers, until the grid is up.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    bool grid = false;
    std::string main_seen;
    while (!grid && std::chrono::steady_clock::now() < deadline) {
        grid = true;
        for (const Point& p : probes) {
            const uint32_t got = session.x().pixel(p.x, p.y);
            const size_t i = static_cast<size_t>(p.y) * kW + p.x;
            grid = grid && got == want.grid[i];
            if (got == want.main[i] && main_seen.empty())
                main_seen = "the main window's colour at " + std::to_string(p.x) + "," +
                            std::to_string(p.y);
        }
    }
    ASSERT_TRUE(grid) << session.program_stderr();
    EXPECT_EQ(main_seen, "") << "before the grid";
    Screenshot shot = session.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, want.grid, kH).empty(); }, 5s);
    EXPECT_EQ(first_difference(shot, want.grid, kH), "") << session.save(shot, "grid");

    // One window came, the full-screen one: no splash, no welcome help.
    std::this_thread::sleep_for(1s);
    for (const WindowChange& c : session.x().changes())
        EXPECT_TRUE(!c.mapped || (c.width == kW && c.height == kH))
            << "a " << c.width << "x" << c.height << " window came";

    session.x().key("Escape");
    shot = session.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, want.main, want.bar_top).empty(); },
        10s);
    EXPECT_EQ(first_difference(shot, want.main, want.bar_top), "") << session.save(shot, "main");
    EXPECT_TRUE(session.program().running());
}

// Two monitors side by side: a 1280 x 768 one on the left, a 1024 x 768 one right of it.
constexpr Area kLeft{0, 0, 1280, 768};
constexpr Area kRight{1280, 0, 1024, 768};

class TwoMonitorsE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kLeft.width + kRight.width, 768, 24}), "");
        ASSERT_TRUE(session_.x().define_monitors({kLeft, kRight}));
        // On the first monitor: without the option the program would open there.
        session_.x().move_pointer(kLeft.x + 600, 400);
    }
    E2eSession session_;
};

// The main window and the welcome help both: nothing of the program's lands under the
// pointer.
TEST_F(TwoMonitorsE2e, MonitorTwoOpensOnTheSecondMonitor) {
    ASSERT_EQ(session_.start_program({VX_PROGRAM, "--monitor", "2"}), "");
    ASSERT_TRUE(main_window_alone_on(session_, kRight)) << session_.program_stderr();
    for (const TopWindow& w : session_.x().top_windows())
        EXPECT_FALSE(w.width > 1 && overlaps(w, kLeft))
            << "a window at " << w.x << "," << w.y << " " << w.width << "x" << w.height;
}

struct Refusal {
    std::vector<std::string> args;
    std::string stderr_text;
};

// Each refused at once with exit status 2 and its one line, before any window opens.
TEST_F(TwoMonitorsE2e, ACommandLineItCannotFollowOpensNothing) {
    const std::string monitors = "the monitors are 1 (1280x768+0+0), 2 (1024x768+1280+0)\n";
    const std::vector<Refusal> refusals = {
        {{"--monitor", "3"}, "vexilune: --monitor 3: no such monitor; " + monitors},
        {{"--monitor", "1280x768+1024+0"},
         "vexilune: --monitor 1280x768+1024+0: no such monitor; " + monitors},
        {{"--screen", "Nowhere", "--monitor", "2"},
         "vexilune: --screen \"Nowhere\": no screen is called that; the screens are Geometry, "},
        {{"--bogus"},
         "vexilune: unknown option \"--bogus\"; the options are --screen, --panel, "
         "--monitor, --resolve, --argyll-web, --pgenerator, --version, --help\n"},
    };
    session_.x().watch_windows();
    for (const Refusal& r : refusals) {
        std::vector<std::string> argv = {VX_PROGRAM};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const std::string err = session_.file_prefix() + "-refused-stderr.txt";
        ChildProcess program;
        ASSERT_EQ(program.start(argv,
                                {{"DISPLAY", session_.display()}, {"SDL_AUDIODRIVER", "dummy"}}, "",
                                err),
                  "");
        const auto status = program.wait_for_exit(30s);
        ASSERT_TRUE(status) << r.args[0] << " did not end";
        EXPECT_TRUE(status->exited && status->code == 2) << status->describe();
        const std::string said = read_file(err);
        EXPECT_EQ(said.substr(0, r.stderr_text.size()), r.stderr_text);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    for (const WindowChange& c : session_.x().changes())
        EXPECT_FALSE(c.mapped) << "a " << c.width << "x" << c.height << " window came";
}

} // namespace
} // namespace vx::e2e::command_line
