// The black-to-blue background and the green progress bar, checked on their pixels.
#include "app/basBlueGrad.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/rounding.h"

#include <gtest/gtest.h>

namespace vx::gradient {
namespace {

// The rule the picture must follow: line k of 2000 lands on row round(k * H / 2000) (the
// user scale maps 0..2000 onto the rows), and the last line on a row wins.
std::vector<int> expected_blue_by_row(int height, int steps) { // also columns of the green bar
    std::vector<int> blue(static_cast<size_t>(height), -1);
    for (int k = 0; k <= steps; ++k) {
        int row = CLng(static_cast<double>(k) * height / steps);
        if (row >= 0 && row < height)
            blue[static_cast<size_t>(row)] = CInt(static_cast<double>(k) / steps * 255.0);
    }
    return blue;
}

class Gradient : public ::testing::TestWithParam<DisplayMode> {};

TEST_P(Gradient, MainWindowShowsTheBlueGradientOverTheWholeScreen) {
    register_program();
    HeadlessPlatform platform(GetParam());
    Application app(platform);
    frmMain& main = app.form<frmMain>();
    main.Show();
    app.run_for(0);
    EXPECT_DOUBLE_EQ(main.ScaleWidth(), 2000);
    EXPECT_DOUBLE_EQ(main.ScaleHeight(), 2000);

    // The window's own persistent image: the controls are composed over it.
    const Image& screen = main.image();
    const int w = GetParam().width, h = GetParam().height;
    ASSERT_EQ(screen.size(), (Size{w, h}));
    std::vector<int> blue = expected_blue_by_row(h, 2000);
    EXPECT_EQ(screen.at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(screen.at(w - 1, h - 1), RGB(0, 0, 255));
    for (int y = 0; y < h; ++y) {
        // Rows no line falls on keep the form's black back colour.
        const Colour want = blue[static_cast<size_t>(y)] < 0
                                ? RGB(0, 0, 0)
                                : RGB(0, 0, blue[static_cast<size_t>(y)]);
        for (int x : {0, w / 2, w - 1})
            ASSERT_EQ(screen.at(x, y), want) << "row " << y << " column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, Gradient,
    ::testing::Values(DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                      DisplayMode{1366, 768, 32, 60}, DisplayMode{3840, 2160, 32, 60}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(GreenProgress, GrowsLeftToRightOneLineAMillisecondAndEndsFullyGreen) {
    HeadlessPlatform platform;
    Application app(platform);
    Surface bar(432, 22);
    bar.SetBackColor(RGB(0, 0, 255));
    const uint64_t t0 = platform.ticks_ms();
    FillGreenProgress(bar, 500);
    EXPECT_EQ(platform.ticks_ms() - t0, 501u); // one sleep before each of the 501 lines
    EXPECT_DOUBLE_EQ(bar.ScaleWidth(), 500);
    EXPECT_EQ(mGradientStep, 501);
    EXPECT_EQ(bar.image().at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(bar.image().at(0, 21), RGB(0, 0, 0));
    // Every column shows the last line that falls on it; the last line of all (pure green)
    // maps just past the right edge, so the edge shows the line before it.
    std::vector<int> green = expected_blue_by_row(432, 500);
    for (int x = 0; x < 432; ++x)
        for (int y : {0, 21})
            ASSERT_EQ(bar.image().at(x, y), RGB(0, green[static_cast<size_t>(x)], 0)) << x;
    EXPECT_EQ(green_of(bar.image().at(431, 0)), 254u);
}

TEST(GreenProgress, NoStepsDrawNothingInsteadOfDividingByZero) {
    HeadlessPlatform platform;
    Application app(platform);
    Surface s(40, 10);
    s.SetBackColor(RGB(1, 2, 3));
    FillGreenProgress(s, 0);
    FillBlueGradient(s, 0);
    FillBlueGradient(s, -5);
    EXPECT_EQ(s.image(), Image(40, 10, RGB(1, 2, 3)));
}

TEST(BlueGradient, MidLevelsRoundHalvesToEven) {
    // 4 steps on 4 rows: levels 0, 63.75 -> 64, 127.5 -> 128, 191.25 -> 191; the fifth line
    // (255) falls just below the surface.
    HeadlessPlatform platform;
    Application app(platform);
    Surface s(3, 4);
    FillBlueGradient(s, 4);
    EXPECT_EQ(s.image().at(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.image().at(1, 1), RGB(0, 0, 64));
    EXPECT_EQ(s.image().at(1, 2), RGB(0, 0, 128));
    EXPECT_EQ(s.image().at(2, 3), RGB(0, 0, 191));
}

} // namespace
} // namespace vx::gradient
