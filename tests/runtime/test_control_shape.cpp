// Shape controls: the figure, a border of its width inside the control, and the inside
// see-through, in BackColor or in FillColor; no part in pointer routing.
#include "runtime/controls/shape_control.h"
#include "test_control_fixture.h"

namespace vx::testing::control_shape {
namespace {

constexpr Colour kBlue = RGB(0, 0, 192), kYellow = RGB(255, 255, 0), kRed = RGB(255, 0, 0);
constexpr Colour kBack = RGB(0, 128, 0); // the form behind

std::string shape(const std::string& extra) {
    // Lengths are in twips, 15 to the pixel, so 1500, 1500, 1500 and 900 put the control at 100,
    // 100 with 100 by 60 pixels. Colours in a layout have blue in the high byte: &H00C00000& is
    // kBlue.
    return "Begin Shape shp\n Left = 1500\n Top = 1500\n Width = 1500\n Height = 900\n"
           " BorderColor = &H00C00000&\n" +
           extra + "End\n";
}

class ShapeTest : public ControlTest {
protected:
    ControlScreen& show_shape(const std::string& extra) {
        return show(shape(extra), "&H00008000&");
    }
    // The layout above in pixels; change the two together.
    const Rect r{100, 100, 100, 60};
};

TEST_F(ShapeTest, RectangleBorderIsItsWidthInsideTheControl) {
    for (int w : {1, 2, 5}) {
        SCOPED_TRACE(w);
        show_shape(" BorderWidth = " + std::to_string(w) + "\n");
        ctl<ShapeControl>("shp").SetBorderWidth(w);
        app.run_for(0);
        // The ring is the whole area less what is left inside: for w = 2 it is 6000 - 96 * 56 =
        // 624 pixels.
        const int ring = r.width * r.height - (r.width - 2 * w) * (r.height - 2 * w);
        EXPECT_EQ(count(r, kBlue), ring);
        EXPECT_EQ(count(r, kBack), r.width * r.height - ring) << "see-through inside";
        // The search covers far more than the control, so a stray blue pixel outside it would
        // widen the box.
        EXPECT_EQ(bbox({0, 0, 400, 300}, kBlue), r) << "nothing outside the control";
        // A loaded form is reused when it is referenced again, so it has to go before the next
        // pass can load a new layout.
        app.unload(app.form<ControlScreen>());
        app.run_for(0);
    }
}

TEST_F(ShapeTest, InsideTakesFillColourOverBackColour) {
    struct Case {
        const char* props;
        Colour inside;
    };
    const Case cases[] = {
        {" BackStyle = 1\n BackColor = &H0000FFFF&\n", kYellow},
        {" FillStyle = 0\n FillColor = &H000000FF&\n", kRed},
        {" BackStyle = 1\n BackColor = &H0000FFFF&\n FillStyle = 0\n FillColor = &H000000FF&\n",
         kRed},
        {" BorderStyle = 0\n FillStyle = 0\n FillColor = &H000000FF&\n", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        show_shape(c.props);
        EXPECT_EQ(at(150, 130), c.inside);
        // Only the last case has no border; there the fill reaches the left edge, so column 100 is
        // red and not blue.
        const bool border = std::string(c.props).find("BorderStyle = 0") == std::string::npos;
        EXPECT_EQ(at(100, 130), border ? kBlue : c.inside);
        app.unload(app.form<ControlScreen>());
        app.run_for(0);
    }
}

TEST_F(ShapeTest, RoundedRectangleWithATwoPixelBorder) {
    show_shape(" Shape = 4\n BorderWidth = 2\n");
    EXPECT_EQ(at(100, 100), kBack) << "the corner is cut off";
    EXPECT_EQ(at(199, 159), kBack);
    for (int y : {100, 101}) EXPECT_EQ(at(150, y), kBlue) << y;
    EXPECT_EQ(at(150, 102), kBack);
    for (int x : {100, 101}) EXPECT_EQ(at(x, 130), kBlue) << x;
    EXPECT_EQ(at(102, 130), kBack);
    // The rounded corner is a closed curve: every row of the top-left quarter crosses the
    // border before reaching the inside.
    for (int y = 100; y < 130; ++y) {
        // The inside has the form's colour too, so a gap in the curve would let the scan run on to
        // x = 150. Below the top border that pixel is kBack, and the check fails.
        int x = 100;
        while (x < 150 && at(x, y) == kBack) ++x;
        EXPECT_EQ(at(x, y), kBlue) << y;
    }
}

TEST_F(ShapeTest, CircleIsCentredInAWideControl) {
    show_shape(" Shape = 3\n FillStyle = 0\n FillColor = &H000000FF&\n");
    const Rect box = bbox(r, kBlue);
    // The diameter is the shorter side, 60, and the spare width is halved: 100 + (100 - 60) / 2 =
    // 120.
    EXPECT_EQ(box, (Rect{120, 100, 60, 60}));
    EXPECT_EQ(at(150, 130), kRed);
    EXPECT_EQ(at(121, 101), kBack);
}

TEST_F(ShapeTest, PointerPassesThrough) {
    // The shape is filled at the clicked point, so it is the figure itself that lets the click
    // through to the form.
    ControlScreen& s = show_shape(" FillStyle = 0\n");
    platform.click(150, 130);
    app.run_for(0);
    EXPECT_EQ(s.clicks, 1);
}

} // namespace
} // namespace vx::testing::control_shape
