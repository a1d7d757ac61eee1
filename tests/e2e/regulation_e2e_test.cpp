// The regulation flash on a real X server: opened from its toolbar button and set to Fast,
// the box is timed by reading one of its pixels every millisecond or so. Each flip must
// come on its 250 ms deadline, and arrive whole.
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "main_window_helpers.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace vx::e2e::regulation {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

struct Places {
    Rect fast;  // optSpeed(2)
    Rect box;   // lblWhite
    Rect panel; // frHelp
};

// Where the same screen lies on the headless platform at this size.
Places places() {
    HeadlessMain h(kW, kH);
    Form& reg = load_screen(h.app, "frmReg");
    reg.Show();
    h.app.run_for(0);
    return {reg.ctl<Control>("optSpeed", 2).screen_bounds(),
            reg.ctl<Control>("lblWhite").screen_bounds(),
            reg.ctl<Control>("frHelp").screen_bounds()};
}

// Every third pixel of the box outside the panel in one colour, that of the probe.
int mixed_pixels(const Screenshot& s, const Places& at, Point probe) {
    const uint32_t c = s.at(probe.x, probe.y);
    int mixed = 0;
    for (int y = at.box.y; y < at.box.bottom(); y += 3)
        for (int x = at.box.x; x < at.box.right(); x += 3)
            if (!at.panel.contains({x, y})) mixed += s.at(x, y) != c;
    return mixed;
}

TEST(RegulationE2e, FastFlipsComeEvery250MillisecondsWhole) {
    const Places at = places();
    E2eSession session;
    ASSERT_EQ(session.start_display({kW, kH, 24}), "");
    ASSERT_EQ(session.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(main_window_alone(session, kW, kH)) << session.program_stderr();

    open_screen(session, "frmReg", kW, kH);
    const Point probe{at.box.x + 20, at.box.y + 20};
    auto shown = [&](const Screenshot& s) {
        const uint32_t b = s.at(probe.x, probe.y);
        // The top border on 1 per cent of 768 rows is centred on row 8; the panel is navy.
        return s.at(at.box.x / 2, 8) == kWhite && (b == kWhite || b == kBlack) &&
               s.at(at.panel.x + 4, at.panel.bottom() - 4) == 0x000080;
    };
    const Screenshot opened = session.wait_for_screen(shown, 10s);
    ASSERT_TRUE(shown(opened)) << session.save(opened, "open");

    const Point fast = centre(at.fast);
    session.x().move_pointer(fast.x, fast.y);
    session.x().click(1);
    session.x().move_pointer(probe.x, probe.y); // off the panel: no hover redraws

    // The times of the colour changes seen at the probe.
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> flips;
    uint32_t last = session.x().pixel(probe.x, probe.y);
    int neither = 0;
    const auto give_up = Clock::now() + 10s;
    while (flips.size() < 10 && Clock::now() < give_up) {
        const uint32_t now = session.x().pixel(probe.x, probe.y);
        neither += now != kWhite && now != kBlack;
        if (now != last) flips.push_back(Clock::now());
        last = now;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(flips.size(), 10u) << "the box stopped flashing";
    EXPECT_EQ(neither, 0) << "the box showed neither white nor black";
    // The first change may still be on the Normal count: eight intervals from the second.
    std::vector<double> intervals;
    std::string text;
    for (size_t i = 2; i < flips.size(); ++i) {
        intervals.push_back(
            std::chrono::duration<double, std::milli>(flips[i] - flips[i - 1]).count());
        text += std::to_string(static_cast<int>(intervals.back() + 0.5)) + " ";
    }
    std::printf("regulation flip intervals at Fast (ms): %s\n", text.c_str());
    std::sort(intervals.begin(), intervals.end());
    const double median = (intervals[3] + intervals[4]) / 2;
    EXPECT_NEAR(median, 250, 15) << text;
    // A loaded machine may show one flip late, but none is lost (that would be 500 ms).
    EXPECT_LT(intervals.back(), 450) << text;

    // Each flip reaches the screen as one frame: no screenshot shows half a box.
    for (int i = 0; i < 12; ++i) {
        const Screenshot s = session.x().screenshot();
        ASSERT_EQ(mixed_pixels(s, at, probe), 0) << session.save(s, "mixed");
    }
}

} // namespace
} // namespace vx::e2e::regulation
