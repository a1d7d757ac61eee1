// The main window on its pixels at several screen sizes: what sits at a fixed twips place,
// what follows the 2000-unit scale (the "Minimize" / "End Program" frame), the status bar
// along the bottom and the gradient between them.
#include "runtime/rounding.h"
#include "test_main_fixture.h"

namespace vx::test::main_layout {
namespace {

constexpr Colour kNavy = RGB(0, 0, 128);

class MainLayout : public ::testing::TestWithParam<DisplayMode>, public MainWindowFixture {
public:
    MainLayout() : MainWindowFixture(GetParam()) {}
    void SetUp() override {
        start();
        app.run_for(50);
    }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    const Image& screen() const { return platform.screen(); }
    // The background's colour on row y: the last of the 2001 lines that falls on it, or the
    // window's black where none does (screens over 2001 rows high).
    bool is_gradient(int x, int y) const {
        Colour want = RGB(0, 0, 0);
        for (int k = 0; k <= 2000; ++k)
            if (CLng(static_cast<double>(k) * H() / 2000) == y)
                want = RGB(0, 0, CInt(k / 2000.0 * 255.0));
        return screen().at(x, y) == want;
    }
};

TEST_P(MainLayout, EndFrameSitsTwoAndAHalfPercentFromTheRightAndTwoFromTheTop) {
    // 2535 x 555 twips; Left = 2000 - width - 50 and Top = 40 in the 2000-unit scale.
    const int left = CLng((2000 - 169 * 2000.0 / W() - 50) * W() / 2000.0);
    const int top = CLng(40 * H() / 2000.0);
    const Rect exit_button{left + 56, top, 113, 37};
    // Navy above the caption, white border on its right edge, the gradient just outside.
    EXPECT_EQ(screen().at(exit_button.x + 20, exit_button.y + 4), kNavy);
    EXPECT_EQ(screen().at(exit_button.right() - 1, exit_button.y + 18), RGB(255, 255, 255));
    EXPECT_TRUE(is_gradient(exit_button.right(), exit_button.y + 18));
    EXPECT_TRUE(is_gradient(exit_button.x + 20, exit_button.bottom() + 1));
    const Rect min_button{left, top, 49, 37};
    EXPECT_EQ(screen().at(min_button.x, min_button.y + 18), RGB(255, 255, 255));
    EXPECT_NE(screen().at(min_button.x - 1, min_button.y + 18), RGB(255, 255, 255));
}

TEST_P(MainLayout, ToolbarButtonsAtTheirTwipsPlacesWhateverTheScreen) {
    // frToolbar at 180, 720 twips; buttons 1695 x 555 every 600 twips.
    for (int row = 0; row < 13; ++row) {
        const int x = 12, y = 48 + row * 40;
        EXPECT_EQ(screen().at(x + 56, y), RGB(255, 255, 255)) << "row " << row; // top border
        EXPECT_EQ(screen().at(x + 100, y + 4), kNavy) << "row " << row;
        EXPECT_EQ(screen().at(x + 56, y + 36), RGB(255, 255, 255)) << "row " << row;
        if (row < 12) {
            EXPECT_EQ(screen().at(x + 56, y + 38), RGB(0, 0, 0)) << row; // the frame between
        }
    }
    // Nothing but the gradient right of the toolbar frame.
    EXPECT_TRUE(is_gradient(128, 300));
}

TEST_P(MainLayout, StatusBarAlongTheBottomEdge) {
    for (int x : {0, W() / 3, W() - 1}) {
        EXPECT_TRUE(is_gradient(x, H() - 26)) << x;
        EXPECT_FALSE(is_gradient(x, H() - 25)) << x;
    }
    EXPECT_EQ(screen().at(100, H() - 12), RGB(192, 192, 192)); // empty panel 1
}

TEST_P(MainLayout, TitleInWhiteOnItsBlackFrame) {
    int white = 0;
    for (int y = 4; y < 41; ++y)
        for (int x = 16; x < 441; ++x) white += screen().at(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 200);
    EXPECT_EQ(screen().at(600, 20), RGB(0, 0, 0)); // the frame runs on, 9675 twips wide
}

INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, MainLayout,
    ::testing::Values(DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                      DisplayMode{1366, 768, 32, 60}, DisplayMode{1920, 1080, 32, 60},
                      DisplayMode{3840, 2160, 32, 60}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace vx::test::main_layout
