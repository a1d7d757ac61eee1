// The test chart on a real X server: F8 shows the chart at its natural size in the top-left
// corner, pixel for pixel the picture the program carries, with the window face beyond it on
// a larger screen and its last columns and rows off a smaller one.
#include "app/program.h"
#include "harness/e2e_session.h"
#include "main_window_helpers.h"
#include "runtime/layout.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vx::e2e::testchart {
namespace {

constexpr uint32_t kWindowFace = 0xC0C0C0;

const Image& chart() {
    register_program();
    const Picture* p = find_picture("testchart");
    if (!p) throw std::runtime_error("no test chart picture");
    return p->image();
}

// The Help button at 8, 8 (97 x 25 pixels) is the only thing over the chart.
bool under_help(int x, int y) {
    return x >= 8 && x < 8 + 97 && y >= 8 && y < 8 + 25;
}

// The first pixel of the visible chart that differs from the picture, or "".
std::string chart_difference(const Screenshot& s) {
    const Image& want = chart();
    const int w = std::min(s.width, 809), h = std::min(s.height, 609);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!under_help(x, y) && s.at(x, y) != to_pixel(want.at(x, y))) {
                std::ostringstream out;
                out << std::hex << "at " << std::dec << x << "," << y << std::hex << ": screen "
                    << s.at(x, y) << ", picture " << to_pixel(want.at(x, y));
                return out.str();
            }
    return "";
}

class TestChartE2e : public ::testing::TestWithParam<ScreenSpec> {};

TEST_P(TestChartE2e, F8ShowsTheChartUnscaledAtTheTopLeft) {
    const ScreenSpec screen = GetParam();
    E2eSession session;
    ASSERT_EQ(session.start_display(screen), "");
    ASSERT_EQ(session.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(main_window_alone(session, screen.width, screen.height))
        << session.program_stderr();
    open_screen(session, "frmVexilune", screen.width, screen.height);
    const Screenshot shot =
        session.wait_for_screen([](const Screenshot& s) { return chart_difference(s).empty(); });
    session.save(shot, "testchart");
    ASSERT_EQ(chart_difference(shot), "");
    EXPECT_EQ(shot.at(0, 0), 0xFFFFFFu); // the chart's white frame
    // Region samples: the circle's green block, a light block, the 206 grey step, the red
    // block of the yellow band.
    EXPECT_EQ(shot.at(404, 110), 0x00FF00u);
    EXPECT_EQ(shot.at(404, 165), 0xCECECEu);
    EXPECT_EQ(shot.at(550, 440), 0xCECECEu);
    EXPECT_EQ(shot.at(404, 545), 0xCE0000u);
    // Beyond the chart, the window face.
    for (int y = 0; y < screen.height; y += 11)
        for (int x = 809; x < screen.width; x += 11)
            ASSERT_EQ(shot.at(x, y), kWindowFace) << x << "," << y;
    for (int y = 609; y < screen.height; y += 11)
        for (int x = 0; x < screen.width; x += 11)
            ASSERT_EQ(shot.at(x, y), kWindowFace) << x << "," << y;
    // On 800 x 600 the corner pixel is the chart's (799, 599), not its last one: unscaled.
    const Image& want = chart();
    EXPECT_EQ(shot.at(screen.width - 1, screen.height - 1) == kWindowFace,
              screen.width > 809 && screen.height > 609);
    if (screen.width < 809) {
        EXPECT_EQ(shot.at(screen.width - 1, 300), to_pixel(want.at(screen.width - 1, 300)));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TestChartE2e,
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{800, 600, 24}),
                         [](const auto& info) { return to_string(info.param); });

} // namespace
} // namespace vx::e2e::testchart
