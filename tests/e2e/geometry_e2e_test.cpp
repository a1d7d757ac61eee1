// The first pattern on a real X server: F2 from the main window shows the grid, Shift hides
// the panel, Escape returns, the Help button brings up the viewer at the grid's topic, and a
// left click back to the menu closes it.
#include "harness/e2e_session.h"
#include "main_window_helpers.h"
#include "screen_helpers.h"

#include <chrono>
#include <gtest/gtest.h>

namespace vx::e2e::geometry {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kNavy = 0x000080;

// On 1024 x 768 the 801-unit scale puts the grid's first columns at 0 and 51, and the panel
// (365 x 170 pixels) at 330, 299; (512, 380) lies inside the panel's navy "Line Width" frame
// and on no grid line.
constexpr int kPanelProbeX = 512, kPanelProbeY = 380;
constexpr int kHelpX = 330 + 252 + 48, kHelpY = 299 + 128 + 12; // the panel's Help button

class GeometryE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
    }
    bool wait_other_window(bool up, std::chrono::milliseconds timeout) {
        return e2e::wait_other_window(session_, kW, kH, up, timeout);
    }
    void close_welcome_help() {
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    bool grid_shown(const Screenshot& s) {
        return s.at(0, 10) == kWhite && s.at(51, 10) == kWhite && s.at(25, 10) == kBlack;
    }
    E2eSession session_;
};

TEST_F(GeometryE2e, F2ShowsTheGridShiftHidesThePanelEscapeReturns) {
    close_welcome_help();
    open_screen(session_, "frmGeometry", kW, kH);
    const Screenshot grid = session_.wait_for_screen(
        [&](const Screenshot& s) {
            return grid_shown(s) && s.at(kPanelProbeX, kPanelProbeY) == kNavy;
        },
        5s);
    ASSERT_TRUE(grid_shown(grid)) << session_.save(grid, "geometry-f2");
    session_.save(grid, "geometry-f2");

    session_.x().key("Shift_L");
    const Screenshot bare = session_.wait_for_screen(
        [&](const Screenshot& s) { return s.at(kPanelProbeX, kPanelProbeY) == kBlack; }, 5s);
    EXPECT_EQ(bare.at(kPanelProbeX, kPanelProbeY), kBlack) << session_.save(bare, "geometry-shift");
    EXPECT_TRUE(grid_shown(bare));

    session_.x().key("Escape");
    const Screenshot back =
        session_.wait_for_screen([&](const Screenshot& s) { return !grid_shown(s); }, 5s);
    EXPECT_FALSE(grid_shown(back)) << session_.save(back, "geometry-escape");
    EXPECT_EQ(back.at(25, 10) & 0xFFFF00, 0u); // the black-to-blue gradient again
}

TEST_F(GeometryE2e, HelpButtonOpensTheViewerAndAClickBackToTheMenuClosesIt) {
    close_welcome_help();
    session_.x().key("F2");
    session_.wait_for_screen([&](const Screenshot& s) { return grid_shown(s); }, 5s);
    session_.x().move_pointer(kHelpX, kHelpY);
    session_.x().click(1);
    ASSERT_TRUE(wait_other_window(true, 10s)) << "no help viewer window";
    session_.save(session_.x().screenshot(), "geometry-help");

    // A left click on the pattern returns to the menu; the screen unloads and help closes.
    session_.x().move_pointer(20, 700);
    session_.x().click(1);
    EXPECT_TRUE(wait_other_window(false, 10s)) << "the help viewer stayed open";
    const Screenshot back =
        session_.wait_for_screen([&](const Screenshot& s) { return !grid_shown(s); }, 5s);
    EXPECT_FALSE(grid_shown(back));
}

} // namespace
} // namespace vx::e2e::geometry
