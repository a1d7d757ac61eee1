// The geometry grid on its pixels at several screen sizes, and its options.
#include "app/frmMain.h"
#include "app/program.h"
#include "patterns/frmGeometry.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vx::geometry {
namespace {

class GeometryGrid : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override {
        register_program();
        app.form<frmMain>().Show();
        app.form<frmGeometry>().Show();
        app.run_for(0);
    }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    // Where the user scale puts a grid coordinate.
    int col(int x) const { return CLng(static_cast<double>(x) * W() / 801); }
    int row(int y) const { return CLng(static_cast<double>(y) * H() / 601); }
    // The form's own image: the grid without the panel over it.
    const Image& grid() { return app.form<frmGeometry>().image(); }
    HeadlessPlatform platform{GetParam()};
    Application app{platform};
};

TEST_P(GeometryGrid, TwentyOneColumnsAndSixteenRowsWhereTheScalePutsThem) {
    std::set<int> cols, rows;
    for (int x = 0; x <= 800; x += 40) cols.insert(col(x));
    for (int y = 0; y <= 600; y += 40) rows.insert(row(y));
    ASSERT_EQ(cols.size(), 21u);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(*cols.begin(), 0);
    EXPECT_EQ(*rows.begin(), 0);
    // Sample a scan line between grid rows and a column between grid columns: white on every
    // grid line.
    const int between_rows = (row(0) + row(40)) / 2;
    for (int x : cols) EXPECT_EQ(grid().at(x, between_rows), RGB(255, 255, 255)) << "column " << x;
    const int between_cols = (col(0) + col(40)) / 2;
    for (int y : rows) EXPECT_EQ(grid().at(between_cols, y), RGB(255, 255, 255)) << "row " << y;
    // The outer lines: left and top edges, one unit inside the right and bottom edges.
    EXPECT_EQ(*cols.rbegin(), col(800));
    EXPECT_EQ(*rows.rbegin(), row(600));
    EXPECT_LT(col(800), W());
    EXPECT_LT(row(600), H());
    // Off the lines the screen is black.
    EXPECT_EQ(grid().at(between_cols, between_rows), RGB(0, 0, 0));
}

TEST_P(GeometryGrid, CirclesAreTrueCirclesAboutTheCentreAndTheirCheckButtonTogglesThem) {
    const Image with = grid();
    // "Circles" off redraws the grid alone.
    const Rect chk = app.form<frmGeometry>().chkCircle.screen_bounds();
    platform.click(chk.x + chk.width / 2, chk.y + chk.height / 2);
    app.run_for(0);
    const Image without = grid();
    // Every pixel the circles add lies on one of the three radii (horizontal units turned
    // into pixels the same way in x and y), and each circle shows in all four quadrants.
    const double cx = col(400), cy = row(300);
    const double radii[] = {400.0 * W() / 801, 299.0 * W() / 801, 199.0 * W() / 801};
    int quadrants[3][4] = {};
    int added = 0;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            if (with.at(x, y) == without.at(x, y)) continue;
            ++added;
            ASSERT_EQ(with.at(x, y), RGB(255, 255, 255));
            const double d = std::hypot(x - cx, y - cy);
            int k = 0;
            while (k < 3 && std::abs(d - radii[k]) > 1.0) ++k;
            ASSERT_LT(k, 3) << "stray pixel " << x << "," << y << " at distance " << d;
            ++quadrants[k][(x >= cx) + 2 * (y >= cy)];
        }
    EXPECT_GT(added, 0);
    for (auto& q : quadrants)
        for (int n : q) EXPECT_GT(n, 0);
    // On again brings all three back.
    platform.click(chk.x + chk.width / 2, chk.y + chk.height / 2);
    app.run_for(0);
    EXPECT_EQ(grid(), with);
}

TEST_P(GeometryGrid, WidthThreeThenRedRedrawsEveryLineThreePixelsWideInRed) {
    frmGeometry& g = app.form<frmGeometry>();
    for (const char* name : {"optLineWidth", "optColour"}) {
        const Rect r = g.ctl<Control>(name, name[3] == 'L' ? 2 : 1).screen_bounds();
        platform.click(r.x + r.width / 2, r.y + r.height / 2);
        app.run_for(0);
    }
    const int between_rows = (row(0) + row(40)) / 2;
    // Each inner column: a run of exactly three red pixels around where the scale puts it.
    for (int x = 40; x < 800; x += 40) {
        const int c = col(x);
        int left = c, right = c;
        while (grid().at(left - 1, between_rows) == RGB(255, 0, 0)) --left;
        while (grid().at(right + 1, between_rows) == RGB(255, 0, 0)) ++right;
        EXPECT_EQ(right - left + 1, 3) << "column " << x;
        EXPECT_EQ(grid().at(c, between_rows), RGB(255, 0, 0));
    }
    long white = 0;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) white += grid().at(x, y) == RGB(255, 255, 255);
    EXPECT_EQ(white, 0) << "something of the white drawing remains";
}

TEST_P(GeometryGrid, ThePanelOpensCentredInPixels) {
    const Rect panel = app.form<frmGeometry>().fraCol.form_bounds();
    EXPECT_EQ(panel.width, 365);
    EXPECT_EQ(panel.height, 170);
    // (W - 365) / 2 in single precision, then rounded half to even by the placement.
    EXPECT_EQ(panel.x, CLng((W() - 365) / 2.0f));
    EXPECT_EQ(panel.y, CLng((H() - 170) / 2.0f));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, GeometryGrid,
    ::testing::Values(DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                      DisplayMode{1366, 768, 32, 60}, DisplayMode{3840, 2160, 32, 60}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace vx::geometry
