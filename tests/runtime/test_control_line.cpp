// Line controls: the pixels between their end points in their container, the pen's width,
// and no part in pointer routing.
#include "runtime/controls/frame.h"
#include "runtime/controls/line_control.h"
#include "test_control_fixture.h"

namespace vx::testing::control_line {
namespace {

// The tests draw lines on a black form and measure them by the bounding box and the number of lit
// pixels; together these prove both the place and the shape. Layout end points are in twips, 15 to
// the pixel, while the control's own properties use its container's scale, here the form's pixels.
constexpr Colour kGrey = RGB(128, 128, 128), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

class LineTest : public ControlTest {};

TEST_F(LineTest, HorizontalLineCoversItsStartButNotItsEnd) {
    show("Begin Line ln\n X1 = 150\n Y1 = 300\n X2 = 1500\n Y2 = 300\n BorderColor = "
         "&H00808080&\nEnd\n");
    // The ends are at x = 10 and x = 100; columns 10 to 99 are lit, which makes 90.
    EXPECT_EQ(count({0, 0, 200, 40}, kGrey), 90);
    EXPECT_EQ(bbox({0, 0, 200, 40}, kGrey), (Rect{10, 20, 90, 1}));
    const LineControl& ln = ctl<LineControl>("ln");
    EXPECT_DOUBLE_EQ(ln.X2(), 100) << "in the form's pixel scale";
}

TEST_F(LineTest, BorderWidthWidensThePenAroundTheLine) {
    struct Case {
        int width;
        Rect expected;
    };
    // The pen reaches width / 2 pixels up and left and (width - 1) / 2 down and right, in whole
    // numbers. Width 2 thus covers columns 9 to 99 and rows 19 to 20, and width 3 columns 9 to 100
    // and rows 19 to 21.
    const Case cases[] = {{1, {10, 20, 90, 1}}, {2, {9, 19, 91, 2}}, {3, {9, 19, 92, 3}}};
    std::string layout;
    for (int i = 0; i < 3; ++i)
        layout += "Begin Line ln(" + std::to_string(i) +
                  ")\n X1 = 150\n X2 = 1500\n Y1 = " + std::to_string(300 + 600 * i) +
                  "\n Y2 = " + std::to_string(300 + 600 * i) +
                  "\n BorderColor = &H00FFFFFF&\n BorderWidth = " + std::to_string(cases[i].width) +
                  "\nEnd\n";
    show(layout);
    for (int i = 0; i < 3; ++i) {
        // The lines are 600 twips, or 40 pixels, apart, so a band of 20 rows around each holds no
        // other line.
        const Rect band{0, 20 + 40 * i - 10, 200, 20};
        const Rect e = cases[i].expected.translated(0, 40 * i);
        EXPECT_EQ(bbox(band, kWhite), e) << "width " << cases[i].width;
        // The bounding box would also match a line with holes; the count shows that it is solid.
        EXPECT_EQ(count(band, kWhite), e.width * e.height) << "width " << cases[i].width;
    }
}

TEST_F(LineTest, DiagonalLineInAFrameIsPlacedInTheFrame) {
    show("Begin Frame fr\n Left = 1500\n Top = 1500\n Width = 1500\n Height = 1500\n BorderStyle = "
         "0\n"
         " BackColor = &H00000000&\n"
         " Begin Line ln\n  X1 = 0\n  Y1 = 0\n  X2 = 300\n  Y2 = 150\n  BorderColor = "
         "&H00FFFFFF&\n End\nEnd\n");
    // The line runs from (0, 0) to (20, 10) in a frame at (100, 100). Its last column, 19, lies at
    // 9.5 and rounds to row 10, so rows 0 to 10 make a height of 11.
    EXPECT_EQ(bbox({0, 0, 300, 300}, kWhite), (Rect{100, 100, 20, 11}))
        << "halves round down the page";
    EXPECT_EQ(count({0, 0, 300, 300}, kWhite), 20) << "one pixel per column";
    EXPECT_EQ(at(100, 100), kWhite);
}

TEST_F(LineTest, MovingAnEndRepaintsAndThePointerPassesThrough) {
    ControlScreen& s = show("Begin Line ln\n X1 = 150\n Y1 = 300\n X2 = 1500\n Y2 = 300\n"
                            " BorderColor = &H00FFFFFF&\n BorderWidth = 3\nEnd\n");
    LineControl& ln = ctl<LineControl>("ln");
    // This value is in the form's pixels, unlike the twips of the layout.
    ln.SetY2(40);
    app.run_for(0);
    EXPECT_EQ(at(99, 20), kBlack) << "the old end is cleared";
    EXPECT_EQ(at(98, 40), kWhite);
    // (50, 20) lies within the box spanned by the end points (10, 20) and (100, 40), yet the line
    // must not take the click.
    platform.click(50, 20);
    app.run_for(0);
    EXPECT_EQ(s.clicks, 1) << "the form under the line is clicked";
}

} // namespace
} // namespace vx::testing::control_line
