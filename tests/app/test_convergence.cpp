// The convergence screen on its pixels at several screen sizes: every dot of the 20 by 20
// grid at each size with dark space between, the text page's rows, pitch and characters,
// and the colour and repaint rules between the two modes.
#include "patterns/frmConvergence.h"
#include "runtime/font.h"
#include "runtime/rounding.h"
#include "screen_sizes.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vx::convergence {
namespace {

constexpr Colour kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

class Convergence : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmConvergence"); }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    int px(double x) const { return CLng(x * W() / 100); }
    int py(double y) const { return CLng(y * H() / 100); }
    const Image& picture() { return fx.screen<frmConvergence>().image(); }

    // Every one of the 400 dot centres lit with its disc of pixel radius r (horizontal units
    // on both axes), the pixels just beyond each disc on the axes dark, and no lit pixel
    // anywhere that is not on some dot.
    void expect_dot_grid(double radius, Colour ink) {
        const int r = CLng(radius * W() / 100);
        for (int gx = 2; gx <= 97; gx += 5)
            for (int gy = 2; gy <= 97; gy += 5) {
                const int cx = px(gx), cy = py(gy);
                for (auto [dx, dy] : {std::pair{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}})
                    ASSERT_EQ(picture().at(cx + dx, cy + dy), ink)
                        << "dot " << gx << "," << gy << " at " << dx << "," << dy;
                for (auto [dx, dy] : {std::pair{r + 1, 0}, {-r - 1, 0}, {0, r + 1}, {0, -r - 1}})
                    ASSERT_EQ(picture().at(cx + dx, cy + dy), RGB(0, 0, 0))
                        << "dot " << gx << "," << gy << " at " << dx << "," << dy;
            }
        // The nearest grid point of a pixel: columns and rows 5 units apart from 2 units in.
        auto nearest = [](double v) {
            return 2 + 5 * std::clamp(std::round((v - 2) / 5), 0.0, 19.0);
        };
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) {
                const Colour c = picture().at(x, y);
                if (c == RGB(0, 0, 0)) continue;
                ASSERT_EQ(c, ink) << x << "," << y;
                const double gx = nearest(x * 100.0 / W()), gy = nearest(y * 100.0 / H());
                ASSERT_LE(std::hypot(x - px(gx), y - py(gy)), r + 0.75)
                    << "stray pixel " << x << "," << y;
            }
    }
    // The page's rows are one font line apart, so the page repeats itself down the screen.
    int line_height(double points) {
        return font_for({.name = "MS Sans Serif", .size = points}).line_height();
    }
    test::ScreenFixture fx{GetParam()};
};

TEST_P(Convergence, FirstOpeningIsTheGridOfSmallWhiteDots) {
    EXPECT_TRUE(fx.screen<frmConvergence>().fraCol.Visible());
    expect_dot_grid(0.1, kWhite);
}

TEST_P(Convergence, EveryDotSize) {
    const double radii[] = {0.1, 0.2, 0.4, 0.8};
    for (int i : {3, 1, 2, 0}) {
        fx.click("optDot", i);
        SCOPED_TRACE(i);
        expect_dot_grid(radii[i], kWhite);
    }
}

TEST_P(Convergence, TheTextPageAtEveryFontSize) {
    const struct {
        int index;
        double points;
        const char* line;
    } pages[] = {
        {4, 8, "..TEXT  8  Point....Convergence Test.."},
        {5, 12, "..TEXT 12  Point....Convergence Test.."},
        {6, 16, "..TEXT 16  Point....Convergence Test.."},
        {7, 24, "..TEXT 24  Point....Convergence Test.."},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.points);
        fx.click("optDot", p.index);
        const Image& page = picture();
        const int lh = line_height(p.points);
        // A hundred rows from the top, as many as fit: ink in every whole row, the page
        // repeating with the font's line height down to the last (clipped) row, and black
        // below the hundredth.
        const int page_height = std::min(H(), 100 * lh);
        for (int row = 0; row < page_height / lh; ++row) {
            bool ink = false;
            for (int y = row * lh; y < (row + 1) * lh && !ink; ++y)
                for (int x = 0; x < W() && !ink; ++x) ink = page.at(x, y) == kWhite;
            ASSERT_TRUE(ink) << "row " << row;
        }
        for (int y = 0; y + lh < page_height; ++y)
            for (int x = 0; x < W(); ++x)
                ASSERT_EQ(page.at(x, y), page.at(x, y + lh)) << x << "," << y;
        for (int y = page_height; y < H(); ++y)
            for (int x = 0; x < W(); ++x) ASSERT_EQ(page.at(x, y), RGB(0, 0, 0)) << x << "," << y;
        // The first row is six copies of the line, blanks included, from the top-left corner.
        Surface expected(W(), lh);
        expected.SetBackColor(RGB(0, 0, 0));
        expected.SetForeColor(kWhite);
        expected.SetScaleMode(ScaleMode::Pixels);
        expected.SetFont({.name = "MS Sans Serif", .size = p.points});
        std::string row;
        for (int k = 0; k < 6; ++k) row += p.line;
        expected.Print(row);
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < W(); ++x)
                ASSERT_EQ(page.at(x, y), expected.image().at(x, y)) << x << "," << y;
    }
}

TEST_P(Convergence, RedWhileTheTextPageIsShownThenADotSizeGivesRedDots) {
    fx.click("optDot", 5);
    const Image white_page = picture();
    fx.click("optColour", 1);
    bool any = false;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            const Colour w = white_page.at(x, y);
            ASSERT_EQ(picture().at(x, y), w == kWhite ? kRed : w) << x << "," << y;
            any = any || w == kWhite;
        }
    ASSERT_TRUE(any);
    fx.click("optDot", 2);
    expect_dot_grid(0.4, kRed);
}

TEST_P(Convergence, AColourRedrawsTheDotsInIt) {
    fx.click("optDot", 3);
    fx.click("optColour", 3);
    expect_dot_grid(0.8, RGB(0, 0, 255));
}

TEST_P(Convergence, UncoveringPrintsThePageAgain) {
    fx.click("optDot", 6);
    const Image page = picture();
    // What a window lying over the screen would leave: the screen keeps no image of its own.
    frmConvergence& f = fx.screen<frmConvergence>();
    f.image().fill(RGB(0, 0, 0));
    fx.platform.push({.kind = EventKind::Exposed, .window = f.hWnd()});
    fx.advance(0);
    EXPECT_EQ(picture(), page);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Convergence, test::pattern_screen_sizes(), test::size_name);

} // namespace
} // namespace vx::convergence
