// The purity screen on a real X server: F9 fills the screen red, a sub-menu entry fills it
// with its own colour, and Escape brings the main window back.
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "main_window_helpers.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

namespace vx::e2e::purity {
namespace {

constexpr int kW = 1024, kH = 768;

bool uniform(const Screenshot& s, uint32_t colour) {
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7)
            if (s.at(x, y) != colour) return false;
    return s.at(kW - 1, kH - 1) == colour && s.at(0, 0) == colour;
}

class PurityE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    Screenshot wait_uniform(uint32_t colour) {
        return session_.wait_for_screen([&](const Screenshot& s) { return uniform(s, colour); },
                                        5s);
    }
    E2eSession session_;
};

TEST_F(PurityE2e, F9IsRedASubMenuEntryItsOwnColourEscapeReturns) {
    open_screen(session_, "frmPurity", kW, kH);
    const Screenshot red = wait_uniform(0xFF0000);
    ASSERT_TRUE(uniform(red, 0xFF0000)) << session_.save(red, "purity-f9");

    session_.x().key("Escape");
    const Screenshot back =
        session_.wait_for_screen([&](const Screenshot& s) { return !uniform(s, 0xFF0000); }, 5s);
    ASSERT_FALSE(uniform(back, 0xFF0000)) << session_.save(back, "purity-escape");

    // The purity button opens its sub-menu on hover; the third entry is blue.
    const Point purity = toolbar_button_centre(10, kW, kH);
    session_.x().move_pointer(purity.x, purity.y);
    HeadlessMain h(kW, kH, 60);
    h.platform.move_mouse(purity.x, purity.y);
    h.app.run_for(0);
    const Rect blue = h.main.ctl<Control>("col", 2).screen_bounds();
    session_.wait_for_screen(
        [&](const Screenshot& s) { return s.at(blue.x + 3, blue.y + blue.height / 2) == 0x0000FF; },
        5s);
    session_.x().move_pointer(blue.x + blue.width / 2, blue.y + blue.height / 2);
    session_.x().click(1);
    const Screenshot shown = wait_uniform(0x0000FF);
    EXPECT_TRUE(uniform(shown, 0x0000FF)) << session_.save(shown, "purity-blue");
}

} // namespace
} // namespace vx::e2e::purity
