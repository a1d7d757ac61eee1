// The status bar's clock and screen-mode panels, and the icon that cycles while the main
// window is minimised.
#include "patterns/frmGeometry.h"
#include "runtime/controls/image_control.h"
#include "test_main_fixture.h"

namespace vx::test::main_status {
namespace {

using RuntimeClock = MainWindowTest;

// One window lives through the whole list, so the tick counts rise from row to row. The pairs sit
// on either side of a minute or hour boundary: 599 ticks are 9 minutes 59 seconds and still read
// 0:09, and tick 600 turns it to 0:10. Seconds are dropped, never rounded, and the hours are not
// padded.
TEST_F(RuntimeClock, ShowsHoursAndMinutesCountedFromTheTicks) {
    const std::pair<int, const char*> checks[] = {
        {1, "Runtime:  0:00"},     {59, "Runtime:  0:00"},   {60, "Runtime:  0:01"},
        {75, "Runtime:  0:01"},    {599, "Runtime:  0:09"},  {600, "Runtime:  0:10"},
        {3599, "Runtime:  0:59"},  {3600, "Runtime:  1:00"}, {36000, "Runtime:  10:00"},
        {36060, "Runtime:  10:01"}};
    for (const auto& [ticks, text] : checks) {
        run_to_tick(ticks);
        EXPECT_EQ(panel(2), text) << ticks << " ticks";
    }
}

// Two full minutes pass while frmGeometry is on top, and the panel is read only after Escape has
// brought the main window back. A clock that paused while covered would still read 0:00.
TEST_F(RuntimeClock, KeepsCountingWhilePatternScreensCoverTheWindow) {
    platform.key(key::F2);
    app.run_for(0);
    ASSERT_TRUE(app.is_loaded<frmGeometry>());
    run_to_tick(120);
    platform.key(key::Escape);
    app.run_for(0);
    EXPECT_EQ(panel(2), "Runtime:  0:02");
}

TEST_F(RuntimeClock, ALateTickCountsAsOneSecond) {
    run_to_tick(59);
    // The thread was held for ten seconds: the clock lags instead of catching up.
    platform.advance(10'000);
    // Both readings of the clock agree here: one late tick makes 60 and a full catch-up would make
    // 69, each 0:01. The next 59 seconds separate them, since 60 + 59 = 119 still reads 0:01 while
    // 69 + 59 = 128 would read 0:02.
    app.run_for(0);
    EXPECT_EQ(panel(2), "Runtime:  0:01");
    app.run_for(59'000);
    EXPECT_EQ(panel(2), "Runtime:  0:01");
    app.run_for(1'000);
    EXPECT_EQ(panel(2), "Runtime:  0:02");
}

// The panel texts are compared whole, so the leading and trailing spaces belong to the expected
// value.
struct ModeCase {
    DisplayMode mode;
    const char* panel3;
    const char* panel4;
};

class ScreenModePanels : public ::testing::TestWithParam<ModeCase>, public MainWindowFixture {
public:
    // The mode goes in through the constructor because it must be in place before start() brings
    // up the window that reads it.
    ScreenModePanels() : MainWindowFixture(GetParam().mode) {}
};

TEST_P(ScreenModePanels, ShowTheModeReadOnActivation) {
    start();
    EXPECT_EQ(panel(3), GetParam().panel3);
    EXPECT_EQ(panel(4), GetParam().panel4);
}

// Rates 0, 1 and 2 all read as the system default, and 3 is the first one shown as a number, so
// the cases cover both sides of that limit.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenModePanels,
    ::testing::Values(ModeCase{{1280, 1024, 16, 0},
                               "  Screen Area: 1280 x 1024...Colours:  16 Bit  ",
                               "  Refresh Rate:  (System Default)  "},
                      ModeCase{{1280, 1024, 16, 1},
                               "  Screen Area: 1280 x 1024...Colours:  16 Bit  ",
                               "  Refresh Rate:  (System Default)  "},
                      ModeCase{{1280, 1024, 16, 2},
                               "  Screen Area: 1280 x 1024...Colours:  16 Bit  ",
                               "  Refresh Rate:  (System Default)  "},
                      ModeCase{{1280, 1024, 16, 3},
                               "  Screen Area: 1280 x 1024...Colours:  16 Bit  ",
                               "  Refresh Rate: 3 Hz  "},
                      ModeCase{{1280, 1024, 16, 75},
                               "  Screen Area: 1280 x 1024...Colours:  16 Bit  ",
                               "  Refresh Rate: 75 Hz  "},
                      ModeCase{{1024, 768, 32, 60},
                               "  Screen Area: 1024 x 768...Colours:  32 Bit  ",
                               "  Refresh Rate: 60 Hz  "},
                      ModeCase{{801, 601, 8, 85},
                               "  Screen Area: 801 x 601...Colours:  8 Bit  ",
                               "  Refresh Rate: 85 Hz  "}),
    [](const auto& info) {
        // GoogleTest needs a unique name for each case. Five of them share 1280 x 1024 at 16 bits,
        // so the refresh rate has to be part of it.
        return std::to_string(info.param.mode.width) + "x" +
               std::to_string(info.param.mode.height) + "_" +
               std::to_string(info.param.mode.bits_per_pixel) + "bit_" +
               std::to_string(info.param.mode.refresh_hz) + "Hz";
    });

TEST_F(RuntimeClock, AModeChangedWhileCoveredShowsOnReturn) {
    platform.key(key::F2);
    app.run_for(0);
    platform.set_mode({1280, 1024, 16, 75});
    // The change is announced while frmGeometry is still active. Panel 3 must keep the old text
    // even after this event is handled, because the mode is read when the main window is activated
    // again.
    platform.push(Event{.kind = EventKind::DisplayChanged});
    app.run_for(0);
    EXPECT_EQ(panel(3), "  Screen Area: 1024 x 768...Colours:  32 Bit  "); // not yet
    platform.key(key::Escape);
    app.run_for(0);
    EXPECT_EQ(panel(3), "  Screen Area: 1280 x 1024...Colours:  16 Bit  ");
    EXPECT_EQ(panel(4), "  Refresh Rate: 75 Hz  ");
}

class MinimisedIcon : public MainWindowTest {
protected:
    const Image& frame(int i) { return main().ctl<ImageControl>("imgIcon", i).Picture().image(); }
    // Which of the six frames the window shows, -1 for none of them.
    int shown() {
        // The lowest matching index wins, so the result identifies a frame only as long as the six
        // pictures differ.
        for (int i = 0; i < 6; ++i)
            if (main().Icon().image() == frame(i)) return i;
        return -1;
    }
    void restore() {
        Event e;
        e.kind = EventKind::Restored;
        e.window = platform.main_window();
        platform.push(e);
        // Handles the event without letting a 400 ms period go by, so callers decide how long
        // after the restore they look at the icon.
        app.run_for(0);
    }
};

TEST_F(MinimisedIcon, CyclesEveryFourHundredMillisecondsAndRestartsAtFrameZero) {
    EXPECT_EQ(shown(), 0);
    click(main().cmdMin);
    ASSERT_EQ(main().GetWindowState(), WindowState::Minimized);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        app.run_for(400);
        seen.push_back(shown());
    }
    // Seven periods are one more than the six frames, which shows the wrap from 5 to 0 and the
    // step after it.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));

    restore();
    EXPECT_EQ(main().GetWindowState(), WindowState::Maximized);
    app.run_for(400);
    EXPECT_EQ(shown(), 0);

    // The next minimised period takes up the cycle where it stopped.
    click(main().cmdMin);
    app.run_for(400);
    // The cycle stopped at frame 1. Showing frame 0 while restored did not reset the position, so
    // the next step gives 2, not 1.
    EXPECT_EQ(shown(), 2);
}

TEST_F(MinimisedIcon, FrameZeroAtMostFourHundredMillisecondsAfterRestoring) {
    click(main().cmdMin);
    app.run_for(1200);
    ASSERT_EQ(shown(), 3);
    // However the restore falls between two ticks.
    for (int offset : {1, 150, 399}) {
        app.run_for(offset);
        restore();
        // One full period, so a tick falls inside it wherever the offset left the timer. With the
        // restore 150 ms after a tick, the next one comes 250 ms later.
        app.run_for(400);
        EXPECT_EQ(shown(), 0) << offset;
        click(main().cmdMin);
        app.run_for(1200);
    }
}

} // namespace
} // namespace vx::test::main_status
