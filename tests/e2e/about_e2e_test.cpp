// The About box on the real program: opened from the tools sub-menu, its credits strip
// moves (two screenshots 200 ms apart differ), and OK closes it.
#include "cpu_usage.h"
#include "harness/e2e_session.h"
#include "main_window_helpers.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

namespace vx::e2e::about {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kDialogW = 455, kDialogH = 218, kStripH = 129;

class AboutE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        ASSERT_EQ(session_.start_program({program_under_test(VX_PROGRAM)}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    std::vector<uint32_t> strip(const Screenshot& s, const TopWindow& w) {
        std::vector<uint32_t> px;
        for (int y = 0; y < kStripH; ++y)
            for (int x = 0; x < kDialogW; ++x) px.push_back(s.at(w.x + x, w.y + y));
        return px;
    }
    E2eSession session_;
};

TEST_F(AboutE2e, TheCreditsMoveAndOKClosesTheBox) {
    const Point tools = control_centre("cmd", 12, kW, kH);
    session_.x().move_pointer(tools.x, tools.y);
    std::this_thread::sleep_for(150ms);
    const Point about = control_centre("tool", 14, kW, kH);
    session_.x().move_pointer(about.x, about.y);
    std::this_thread::sleep_for(100ms);
    session_.x().click(1);

    auto is_about = [](const TopWindow& w) { return w.width == kDialogW && w.height == kDialogH; };
    const std::optional<TopWindow> box = session_.wait_for_window(is_about, 10s);
    ASSERT_TRUE(box) << session_.program_stderr();
    EXPECT_EQ(box->x, (kW - kDialogW) / 2);
    EXPECT_EQ(box->y, (kH - kDialogH) / 2);

    // Let the first lines come up into the strip, then two looks 200 ms apart.
    std::this_thread::sleep_for(1500ms);
    const Screenshot a = session_.x().screenshot();
    std::this_thread::sleep_for(200ms);
    const Screenshot b = session_.x().screenshot();
    session_.save(a, "about-a");
    session_.save(b, "about-b");
    EXPECT_NE(strip(a, *box), strip(b, *box));
    // Yellow letters on black in the strip's middle row band, pale yellow below it.
    int yellow = 0;
    for (int y = 50; y < 80; ++y)
        for (int x = 0; x < kDialogW; ++x) yellow += b.at(box->x + x, box->y + y) == 0xFFFF00;
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(b.at(box->x + 440, box->y + 140), 0xFFFFC0u);

    const double cpu = cpu_percent_over(session_.program().pid(), 3000ms);
    std::cout << "CPU while the About box is open: " << cpu << " % of one core\n";

    // OK: 4800, 2820 twips, 1815 x 319.
    session_.x().move_pointer(box->x + 320 + 60, box->y + 188 + 10);
    std::this_thread::sleep_for(100ms);
    session_.x().click(1);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = true;
        for (const TopWindow& w : session_.x().top_windows()) gone = gone && !is_about(w);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(gone) << "the About box is still open";
}

} // namespace
} // namespace vx::e2e::about
