// The line patterns on a real X server at 1024 x 768: each screen opens from its toolbar
// button (and the circles and convergence screens also with F3 and F4), shows exactly the
// headless rendering outside its panel, loses its panel to Shift (the whole screen then
// equals the rendering) and returns to the main window on Escape.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "harness/e2e_session.h"
#include "main_window_helpers.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "screen_compare.h"
#include "screen_helpers.h"
#include "tests/app/screen_fixture.h"
#include "widgets/MultiButton.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vx::e2e::line_patterns {
namespace {

constexpr int kW = 1024, kH = 768;

// What the headless platform shows, 0x00RRGGBB like a screenshot.
using Frame = std::vector<uint32_t>;
Frame frame_of(const Image& screen) {
    Frame f;
    f.reserve(static_cast<size_t>(screen.width()) * screen.height());
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) f.push_back(to_pixel(screen.at(x, y)));
    return f;
}

// The screen opened headless as the engineer opens it, with and without its panel.
struct Rendered {
    Frame with_panel, without_panel, main_window;
    Rect panel;
    int toolbar_right = 0; // the main window's toolbar lies left of this column
};

Rendered render(const std::string& name) {
    Rendered r;
    test::ScreenFixture fx({kW, kH, 32, 0}); // Xvfb names no refresh rate
    fx.main().Show();
    fx.advance(0);
    r.main_window = frame_of(fx.screen_image());
    r.toolbar_right = fx.main().ctl<Control>("cmd", 0).screen_bounds().right() + 8;
    Form& screen = fx.open(name);
    r.panel = screen.find_control(find_screen(name)->info.pattern.panel)->screen_bounds();
    r.with_panel = frame_of(fx.screen_image());
    fx.key(key::Shift, 1);
    r.without_panel = frame_of(fx.screen_image());
    return r;
}

// The first pixel where the screenshot differs from the frame, outside `skip`; empty when
// none does. Rows from `bottom` down are left out.
std::string first_difference(const Screenshot& s, const Frame& want, Rect skip, int bottom = kH) {
    return first_difference(s, [&](int x, int y) { return want[static_cast<size_t>(y) * kW + x]; },
                            {0, 0, kW, bottom}, {skip});
}

struct Case {
    const char* screen;
    int toolbar;
    const char* key; // the function key that opens it, or null
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.screen; }
};

class LinePatternsE2e : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
        want_ = render(GetParam().screen);
    }
    // Waits until the screen shows the rendering outside `skip`; the difference left if not.
    std::string wait_for(const Frame& want, Rect skip, const std::string& label, int bottom = kH) {
        const Screenshot shot = session_.wait_for_screen(
            [&](const Screenshot& s) { return first_difference(s, want, skip, bottom).empty(); },
            10s);
        const std::string diff = first_difference(shot, want, skip, bottom);
        if (!diff.empty()) return diff + " (" + session_.save(shot, label) + ")";
        return {};
    }
    // The pattern, its panel, Shift, Escape: the same on every way in.
    void check_screen_and_return(const std::string& how) {
        EXPECT_EQ(wait_for(want_.with_panel, want_.panel, how + "-open"), "");
        session_.x().key("Shift_L");
        EXPECT_EQ(wait_for(want_.without_panel, {}, how + "-shift"), "");
        // Off the toolbar, so that no button is lit when the main window comes back.
        session_.x().move_pointer(kW - 40, kH / 2);
        session_.x().key("Escape");
        // The main window again, but for its status bar and the toolbar column.
        const Rect toolbar{0, 0, want_.toolbar_right, kH};
        EXPECT_EQ(wait_for(want_.main_window, toolbar, how + "-escape", kH * 9 / 10), "");
    }
    E2eSession session_;
    Rendered want_;
};

TEST_P(LinePatternsE2e, ToolbarButtonOpensItShiftHidesThePanelEscapeReturns) {
    const Point p = toolbar_button_centre(GetParam().toolbar, kW, kH);
    session_.x().move_pointer(p.x, p.y);
    session_.x().click(1);
    check_screen_and_return("toolbar");
}

// The two of them that have a function key.
class LinePatternsKeyE2e : public LinePatternsE2e {};

TEST_P(LinePatternsKeyE2e, FunctionKeyOpensIt) {
    session_.x().key(GetParam().key);
    check_screen_and_return(GetParam().key);
}

auto case_name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, LinePatternsE2e,
                         ::testing::Values(Case{"frmCircles", 1, "F3"},
                                           Case{"frmConvergence", 3, "F4"},
                                           Case{"frmResolutionLines", 4, nullptr},
                                           Case{"frmMoire", 11, nullptr}),
                         case_name);
INSTANTIATE_TEST_SUITE_P(Screens, LinePatternsKeyE2e,
                         ::testing::Values(Case{"frmCircles", 1, "F3"},
                                           Case{"frmConvergence", 3, "F4"}),
                         case_name);

} // namespace
} // namespace vx::e2e::line_patterns
