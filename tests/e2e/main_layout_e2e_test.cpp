// The real program's main window against the same window rendered on the headless
// platform, pixel for pixel, at 1024 x 768 and 1920 x 1080: the layout tests check the
// headless window against the window's tables, this checks that the screen shows exactly
// that. The status bar is left out of the comparison (its clock and hover texts change
// while the program runs) and checked on its own.
#include "app/frmMain.h"
#include "app/program.h"
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "main_window_helpers.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vx::e2e::main_layout {
namespace {

// The window as the headless platform shows it, 0x00RRGGBB like a screenshot; bar_top is
// the first row of its status bar.
struct Rendered {
    std::vector<uint32_t> rgb;
    int bar_top = 0;
};

Rendered render_headless(int width, int height) {
    HeadlessMain h(width, height);
    return {h.rgb(), h.main.StatusBar1.screen_bounds().y};
}

class MainLayoutE2e : public ::testing::TestWithParam<ScreenSpec> {};

TEST_P(MainLayoutE2e, ScreenShowsExactlyTheRenderedWindow) {
    const ScreenSpec screen = GetParam();
    E2eSession session;
    ASSERT_EQ(session.start_display(screen), "");
    ASSERT_EQ(session.start_program({VX_PROGRAM}), "");
    ASSERT_TRUE(main_window_alone(session, screen.width, screen.height))
        << session.program_stderr();
    const Rendered want = render_headless(screen.width, screen.height);
    ASSERT_GT(want.bar_top, screen.height * 9 / 10); // all but the bar is compared

    auto first_difference = [&](const Screenshot& s) {
        for (int y = 0; y < want.bar_top; ++y)
            for (int x = 0; x < screen.width; ++x)
                if (const uint32_t w = want.rgb[static_cast<size_t>(y) * screen.width + x];
                    s.at(x, y) != w) {
                    std::ostringstream out;
                    out << std::hex << "at " << std::dec << x << "," << y << std::hex << ": screen "
                        << s.at(x, y) << ", rendered " << w;
                    return out.str();
                }
        return std::string();
    };
    const Screenshot shot =
        session.wait_for_screen([&](const Screenshot& s) { return first_difference(s).empty(); });
    session.save(shot, "layout");
    EXPECT_EQ(first_difference(shot), "");
    // The status bar: the classic grey over its whole height at the left edge.
    for (int y = want.bar_top + 3; y < screen.height - 3; ++y)
        EXPECT_EQ(shot.at(2, y), 0xC0C0C0u) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Screens, MainLayoutE2e,
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{1920, 1080, 24}),
                         [](const auto& info) { return to_string(info.param); });

} // namespace
} // namespace vx::e2e::main_layout
