// The test chart screen as the engineer opens it (F8 or its toolbar button): the chart at its
// natural size in the top-left corner at every screen size, cut off on a smaller screen,
// the window face beyond it, and the Help button 8 pixels in.
#include "patterns/frmVexilune.h"
#include "runtime/layout.h"
#include "screen_fixture.h"

#include <algorithm>

namespace vx::testchart_screen {
namespace {

class TestChartScreen : public ::testing::TestWithParam<DisplayMode>, public test::ScreenFixture {
protected:
    TestChartScreen() : test::ScreenFixture(GetParam()) {}
};

const Image& chart() {
    const Picture* p = find_picture("testchart");
    if (!p) throw std::runtime_error("no test chart picture");
    return p->image();
}

TEST_P(TestChartScreen, ChartAtNaturalSizeTopLeftWindowFaceBeyond) {
    const DisplayMode m = GetParam();
    open("frmVexilune");
    const Rect help = screen<frmVexilune>().ctl<Control>("cmdHelp").screen_bounds();
    EXPECT_EQ(help, (Rect{8, 8, 97, 25}));
    const Image& want = chart();
    const int w = std::min(m.width, 809), h = std::min(m.height, 609);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!help.contains({x, y}) && pixel(x, y) != want.at(x, y) && ++wrong < 5)
                ADD_FAILURE() << "chart pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    const Colour face = RGB(192, 192, 192);
    for (int y = 0; y < m.height; y += 7)
        for (int x = 809; x < m.width; x += 13) ASSERT_EQ(pixel(x, y), face) << x << "," << y;
    for (int y = 609; y < m.height; y += 7)
        for (int x = 0; x < m.width; x += 13) ASSERT_EQ(pixel(x, y), face) << x << "," << y;
    EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255)); // the chart's frame
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TestChartScreen,
    ::testing::Values(DisplayMode{800, 600, 32, 60}, DisplayMode{801, 601, 32, 60},
                      DisplayMode{1024, 768, 32, 60}, DisplayMode{1366, 768, 32, 60},
                      DisplayMode{3840, 2160, 32, 60}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class TestChartBehaviour : public ::testing::Test, public test::ScreenFixture {};

// The Help button: white caption and border on navy, on the chart's mid-grey corner.
TEST_F(TestChartBehaviour, HelpButtonLooksAsDesignedAndShiftLeavesIt) {
    open("frmVexilune");
    const Control& help = screen<frmVexilune>().ctl<Control>("cmdHelp");
    const Rect r = help.screen_bounds();
    EXPECT_EQ(pixel(r.x + r.width / 2, r.y + 3), RGB(0, 0, 128)); // navy fill under the border
    key(key::Shift, shiftmask::Shift);
    EXPECT_TRUE(help.Visible());
    EXPECT_EQ(help.screen_bounds(), r);
    EXPECT_EQ(app.ActiveForm(), &screen<frmVexilune>());
}

TEST_F(TestChartBehaviour, ToolbarButtonOpensItAsF8Does) {
    main().Show();
    app.run_for(0);
    click(main().ctl<Control>("cmd", 9));
    ASSERT_NE(loaded("frmVexilune"), nullptr);
    EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel(404, 110), RGB(0, 255, 0)); // the circle's green block
    key(key::F8);                               // its own key changes nothing
    EXPECT_EQ(app.ActiveForm(), loaded("frmVexilune"));
}

} // namespace
} // namespace vx::testchart_screen
