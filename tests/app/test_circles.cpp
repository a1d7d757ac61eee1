// The distortion circles on their pixels at several screen sizes: the ring crossings on the
// horizontal and vertical through each ring centre for every line mode, the centre cross and
// ring, the corner ticks, and the line-width rules of HIGH.
#include "patterns/frmCircles.h"
#include "runtime/rounding.h"
#include "screen_sizes.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace vx::circles {
namespace {

constexpr Colour kWhite = RGB(255, 255, 255);

// The radii of each line mode, as the rings step down from 12 while the radius is not below 0.
std::vector<double> radii(double step) {
    std::vector<double> r;
    for (double v = 12; v >= 0; v += step) r.push_back(v);
    return r;
}

class Circles : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmCircles"); }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    // Where the 100 by 100 scale puts a coordinate, and a radius in horizontal units.
    int px(double x) const { return CLng(x * W() / 100); }
    int py(double y) const { return CLng(y * H() / 100); }
    int pr(double r) const { return CLng(static_cast<float>(r) * static_cast<double>(W()) / 100); }
    const Image& picture() { return fx.screen<frmCircles>().image(); }
    MultiButton& button(const char* name, int index) {
        return fx.screen<frmCircles>().ctl<MultiButton>(name, index);
    }
    // The lit pixels of a row (or column) between two pixel positions, inclusive.
    std::set<int> lit_in_row(int y, int x0, int x1, Colour ink = kWhite) {
        std::set<int> s;
        for (int x = x0; x <= x1; ++x)
            if (picture().at(x, y) == ink) s.insert(x);
        return s;
    }
    std::set<int> lit_in_column(int x, int y0, int y1, Colour ink = kWhite) {
        std::set<int> s;
        for (int y = y0; y <= y1; ++y)
            if (picture().at(x, y) == ink) s.insert(y);
        return s;
    }
    // Each ring set crosses the horizontal and the vertical through its centre exactly at
    // centre +- radius (horizontal units on both axes: true circles), once for each ring.
    void expect_ring_sets(double step, Colour ink = kWhite) {
        std::set<int> offsets;
        for (double r : radii(step)) offsets.insert(pr(r));
        for (double cx : {20.0, 80.0})
            for (double cy : {20.0, 80.0}) {
                std::set<int> across, down;
                for (int d : offsets) {
                    across.insert({px(cx) - d, px(cx) + d});
                    // On a wide screen the outer rings run off the top and bottom edges.
                    for (int y : {py(cy) - d, py(cy) + d})
                        if (y >= 0 && y < H()) down.insert(y);
                }
                const int reach = pr(12) + 2;
                EXPECT_EQ(lit_in_row(py(cy), px(cx) - reach, px(cx) + reach, ink), across)
                    << "set at " << cx << "," << cy;
                EXPECT_EQ(lit_in_column(px(cx), py(cy) - reach, py(cy) + reach, ink), down)
                    << "set at " << cx << "," << cy;
            }
    }
    test::ScreenFixture fx{GetParam()};
};

TEST_P(Circles, TheRadiiOfEachLineMode) {
    EXPECT_EQ(radii(frmCircles::kLow), (std::vector<double>{12, 0}));
    EXPECT_EQ(radii(frmCircles::kNormal), (std::vector<double>{12, 10, 8, 6, 4, 2, 0}));
    const std::vector<double> high = radii(frmCircles::kHigh);
    ASSERT_EQ(high.size(), 61u);
    EXPECT_GT(high.back(), 0); // about 9.2e-15: the 61st pass draws a dot at the centre
    EXPECT_LT(high.back(), 1e-13);
}

TEST_P(Circles, FirstOpeningIsNormalSingleWhite) {
    EXPECT_TRUE(button("optLineMode", 1).Value());
    EXPECT_TRUE(button("optLineWidth", 0).Value());
    EXPECT_TRUE(button("optColour", 0).Value());
    EXPECT_TRUE(fx.screen<frmCircles>().fraCol.Visible());
    expect_ring_sets(frmCircles::kNormal);
}

TEST_P(Circles, EachLineModeDrawsItsRings) {
    const struct {
        int index;
        double step;
        size_t rings;
    } modes[] = {{0, frmCircles::kLow, 2}, {2, frmCircles::kHigh, 61}, {1, frmCircles::kNormal, 7}};
    for (const auto& m : modes) {
        fx.click("optLineMode", m.index);
        SCOPED_TRACE(m.index);
        EXPECT_EQ(radii(m.step).size(), m.rings);
        expect_ring_sets(m.step);
    }
}

TEST_P(Circles, CentreCrossAndCentreRing) {
    const int cx = px(50), cy = py(50), r = pr(10);
    std::set<int> across{cx - r, cx + r}, down{cy - r, cy + r};
    for (int x = px(46); x <= px(54); ++x) across.insert(x);
    for (int y = py(45); y <= py(55); ++y) down.insert(y);
    EXPECT_EQ(lit_in_row(cy, 0, W() - 1), across);
    EXPECT_EQ(lit_in_column(cx, 0, H() - 1), down);
}

// Each tick runs from its screen corner (the pixel beyond the last on the right and bottom
// edges: 100 units) inwards to 5 units: one lit pixel in every column of its corner box (the
// ticks are flatter than 45 degrees on a landscape screen), the nearest to the diagonal.
TEST_P(Circles, FourCornerTicks) {
    const int w = px(5), h = py(5);
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1, bottom = corner & 2;
        for (int i = 0; i < w; ++i) {
            const int x = right ? W() - 1 - i : i;
            std::set<int> from_corner;
            for (int j = 0; j <= h; ++j) {
                const int y = bottom ? H() - 1 - j : j;
                if (picture().at(x, y) == kWhite) from_corner.insert(bottom ? j + 1 : j);
            }
            const double along = right ? i + 1 : i;
            // A bottom tick starts on the row below the screen.
            if (bottom && from_corner.empty() && along * h / w <= 0.5) continue;
            ASSERT_EQ(from_corner.size(), 1u) << "corner " << corner << " column " << i;
            EXPECT_NEAR(*from_corner.begin(), along * h / w, 0.51)
                << "corner " << corner << " column " << i;
        }
    }
}

TEST_P(Circles, HighAfterWidthThreeForcesSingleWidthAndOffersNoOther) {
    fx.click("optLineWidth", 2);
    fx.click("optLineMode", 2);
    EXPECT_EQ(button("optLineWidth", 1).Caption(), "Unavailable");
    EXPECT_EQ(button("optLineWidth", 2).Caption(), "Unavailable");
    EXPECT_TRUE(button("optLineWidth", 0).Value());
    EXPECT_FALSE(button("optLineWidth", 2).Value());
    EXPECT_EQ(fx.screen<frmCircles>().DrawWidth(), 1);
    expect_ring_sets(frmCircles::kHigh); // one pixel per ring on the axes: width 1
    // The cross and ticks come before the width is forced: this pass drew them 3 wide.
    EXPECT_EQ(lit_in_column(px(48), py(50) - 3, py(50) + 3).size(), 3u);
}

TEST_P(Circles, ClickingUnavailableRedrawsAtSingleWidth) {
    fx.click("optLineMode", 2);
    for (int i : {1, 2}) {
        fx.click("optLineWidth", i);
        EXPECT_TRUE(button("optLineWidth", 0).Value()) << i;
        EXPECT_FALSE(button("optLineWidth", i).Value()) << i;
        EXPECT_EQ(button("optLineWidth", i).Caption(), "Unavailable");
        EXPECT_EQ(fx.screen<frmCircles>().DrawWidth(), 1);
        expect_ring_sets(frmCircles::kHigh);
    }
}

TEST_P(Circles, NormalAfterHighRestoresTheCaptionsAndKeepsWidthOne) {
    fx.click("optLineWidth", 1);
    fx.click("optLineMode", 2);
    fx.click("optLineMode", 1);
    EXPECT_EQ(button("optLineWidth", 1).Caption(), "Width x 2");
    EXPECT_EQ(button("optLineWidth", 2).Caption(), "Width x 3");
    EXPECT_TRUE(button("optLineWidth", 0).Value());
    EXPECT_EQ(fx.screen<frmCircles>().DrawWidth(), 1);
    expect_ring_sets(frmCircles::kNormal);
    // Until another width is chosen.
    fx.click("optLineWidth", 1);
    EXPECT_EQ(fx.screen<frmCircles>().DrawWidth(), 2);
    EXPECT_EQ(lit_in_column(px(48), py(50) - 3, py(50) + 3).size(), 2u);
}

TEST_P(Circles, AColourRedrawsTheWholePictureInIt) {
    const Image white = picture();
    fx.click("optColour", 1);
    const Image& red = picture();
    long lit = 0;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            const Colour w = white.at(x, y);
            ASSERT_EQ(red.at(x, y), w == kWhite ? RGB(255, 0, 0) : w) << x << "," << y;
            lit += w == kWhite;
        }
    EXPECT_GT(lit, 0);
    expect_ring_sets(frmCircles::kNormal, RGB(255, 0, 0));
}

// Every pixel of the screen, through a run of options, against the pattern drawn the plain
// way on a surface of its own: Cls, the cross and ticks, then Circle after Circle.
TEST_P(Circles, EveryPixelIsClsCrossTicksAndCircleAfterCircle) {
    const struct {
        const char* option;
        int index;
        double step;
        int line_width, ring_width;
    } steps[] = {
        {"optLineWidth", 2, frmCircles::kNormal, 3, 3}, {"optLineMode", 2, frmCircles::kHigh, 3, 1},
        {"optLineMode", 0, frmCircles::kLow, 1, 1},     {"optLineWidth", 1, frmCircles::kLow, 2, 2},
        {"optColour", 1, frmCircles::kLow, 2, 2},       {"optLineMode", 2, frmCircles::kHigh, 2, 1},
        {"optLineMode", 1, frmCircles::kNormal, 1, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.option << " " << s.index);
        fx.click(s.option, s.index);
        const frmCircles& f = fx.screen<frmCircles>();
        Surface plain(W(), H());
        plain.SetBackColor(f.BackColor());
        plain.SetForeColor(f.ForeColor());
        plain.Cls();
        plain.SetScaleWidth(100);
        plain.SetScaleHeight(100);
        plain.SetDrawWidth(s.line_width);
        plain.Line(46, 50, 54, 50);
        plain.Line(50, 45, 50, 55);
        plain.Line(0, 0, 5, 5);
        plain.Line(100, 0, 95, 5);
        plain.Line(0, 100, 5, 95);
        plain.Line(100, 100, 95, 95);
        plain.SetDrawWidth(s.ring_width);
        for (double r : radii(s.step))
            for (double c : {20.0, 80.0})
                for (double d : {20.0, 80.0}) plain.Circle(d, c, static_cast<float>(r));
        plain.Circle(50, 50, 10);
        ASSERT_EQ(picture().size(), plain.image().size());
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x)
                ASSERT_EQ(picture().at(x, y), plain.image().at(x, y)) << x << "," << y;
        EXPECT_EQ(f.CurrentX(), 50);
        EXPECT_EQ(f.CurrentY(), 50);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Circles, test::pattern_screen_sizes(), test::size_name);

} // namespace
} // namespace vx::circles
