// Picture boxes: their own drawing surface shown through the compositor, children above it
// (a see-through label over a progress bar), the sunken edge, and docking to the form.
#include "runtime/controls/label.h"
#include "runtime/controls/picture_box.h"
#include "test_control_fixture.h"

namespace vx::testing::control_picture_box {
namespace {

// The tests draw on a picture box through its own scale and then read the screen, where the box,
// its edge and its children have been put together. Drawing shows up after run_for(0). Layout
// sizes are in twips, 15 to the pixel; drawing calls use the box's scale, which a test often sets
// first so that the coordinates are pixels or parts of the width. The dock tests repeat one layout
// on several display sizes.
constexpr Colour kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

// The splash's loading bar: a blue box with a see-through white label inside, whose caption
// is 121 full stops and "LOADING".
const std::string kLoadingBar = [] {
    std::string s = R"(
 Begin PictureBox picLoad
  Left = 1500
  Top = 1500
  Width = 6480
  Height = 330
  BorderStyle = 0
  BackColor = &H00FF0000&
  ForeColor = &H00FF0000&
  FillColor = &H00FF0000&
  Begin Label Label1
   Left = 75
   Top = 0
   Width = 6240
   Height = 255
   BackStyle = 0
   ForeColor = &H00FFFFFF&
   Caption = "DOTS_LOADING"
  End
 End
)";
    // The five characters "DOTS_" only mark the place; "LOADING" follows them and stays.
    return s.replace(s.find("DOTS_"), 5, std::string(121, '.'));
}();

class PictureBoxTest : public ControlTest {};

TEST_F(PictureBoxTest, DrawingReachesTheScreenUnderASeeThroughLabel) {
    show(kLoadingBar);
    PictureBox& pic = ctl<PictureBox>("picLoad");
    const Rect r = pic.form_bounds();
    ASSERT_EQ(r, (Rect{100, 100, 432, 22}));
    // 500 units now span 432 pixels, so a unit is 0.864 pixels wide and the lines from 0 to 250
    // leave no column out. Unit 250 falls at pixel 216.
    pic.SetScaleWidth(500);
    pic.SetScaleHeight(1);
    for (int i = 0; i <= 250; ++i) pic.Line(i, 0, i, 1, kGreen);
    app.run_for(0);
    const Rect label = ctl<Label>("Label1").form_bounds();
    const Rect left_half = Rect::from_edges(r.x, r.y, r.x + 216, r.bottom());
    // Starts at 217 because column 216, where the last green line falls, belongs to neither half.
    const Rect right_half = Rect::from_edges(r.x + 217, r.y, r.right(), r.bottom());
    // Green where drawn, blue where not, the label's glyphs over both and nothing else.
    EXPECT_EQ(count(left_half, kGreen) + count(left_half, kWhite),
              left_half.width * left_half.height);
    EXPECT_EQ(count(right_half, kBlue) + count(right_half, kWhite),
              right_half.width * right_half.height);
    EXPECT_GT(count(left_half.intersected(label), kWhite), 0);
    EXPECT_GT(count(right_half.intersected(label), kWhite), 0);
}

TEST_F(PictureBoxTest, OneLineDrawnPresentsOnlyItsOwnPixels) {
    show(kLoadingBar);
    PictureBox& pic = ctl<PictureBox>("picLoad");
    pic.SetScaleMode(ScaleMode::Pixels);
    pic.Line(40, 0, 40, 21, kGreen);
    app.run_for(0);
    ASSERT_EQ(last_presented().size(), 1u);
    // Both ends of a drawn line are included, so rows 0 to 21 give a height of 22. Only this one
    // column is presented, not the whole box or the label above it.
    EXPECT_EQ(last_presented()[0], (Rect{140, 100, 1, 22}));
    EXPECT_EQ(at(140, 110), kGreen);
    EXPECT_EQ(at(141, 110), kBlue);
}

TEST_F(PictureBoxTest, SunkenEdgeSurroundsTheDrawingSurface) {
    show("Begin PictureBox pic\n Left = 1500\n Top = 1500\n Width = 1500\n Height = 750\n"
         " BackColor = &H00FF0000&\n ScaleMode = 3\nEnd\n");
    PictureBox& pic = ctl<PictureBox>("pic");
    // The box is 100 x 50 pixels and the edge takes 2 on each side, which leaves 96 x 46. Surface
    // pixel (0, 0) therefore lands at (102, 102) and the last one, (95, 45), at (197, 147).
    EXPECT_EQ(pic.ScaleWidth(), 96);
    EXPECT_EQ(pic.ScaleHeight(), 46);
    pic.PSet(0, 0, kGreen);
    pic.PSet(95, 45, kGreen);
    app.run_for(0);
    EXPECT_EQ(at(102, 102), kGreen);
    EXPECT_EQ(at(197, 147), kGreen);
    EXPECT_EQ(at(100, 100), RGB(128, 128, 128));
    EXPECT_EQ(at(199, 149), kWhite);
    EXPECT_EQ(at(103, 103), kBlue);
}

TEST_F(PictureBoxTest, ChildrenArePlacedInThePictureBoxScale) {
    show(kLoadingBar);
    PictureBox& pic = ctl<PictureBox>("picLoad");
    Label& label = ctl<Label>("Label1");
    pic.Scale(0, 0, 100, 10);
    label.Move(50, 0);
    // 432 pixels divided into 100 units make 4.32 each, so Left = 50 is pixel 216. bounds() is in
    // pixels, while Left reads back in the box's scale.
    EXPECT_EQ(label.bounds().x, 216);
    EXPECT_DOUBLE_EQ(label.Left(), 50);
}

TEST_F(PictureBoxTest, ClsClearsBackToThePicture) {
    register_picture("test-green", Picture(Image(10, 5, kGreen)));
    show("Begin PictureBox pic\n Left = 1500\n Top = 1500\n Width = 600\n Height = 300\n"
         " BorderStyle = 0\n BackColor = &H00FF0000&\n AutoSize = True\n Picture = "
         "\"test-green\"\nEnd\n");
    PictureBox& pic = ctl<PictureBox>("pic");
    EXPECT_EQ(pic.form_bounds(), (Rect{100, 100, 10, 5})) << "AutoSize takes the picture's size";
    pic.SetScaleMode(ScaleMode::Pixels);
    // The white box covers all 50 pixels of the picture, so the green that returns after Cls must
    // have been painted again.
    pic.Line(0, 0, 9, 4, kWhite, LineKind::BoxFill);
    app.run_for(0);
    EXPECT_EQ(count({100, 100, 10, 5}, kWhite), 50);
    pic.Cls();
    app.run_for(0);
    EXPECT_EQ(count({100, 100, 10, 5}, kGreen), 50);
}

TEST_F(PictureBoxTest, PaintIsRaisedOnShowingWithoutAutoRedraw) {
    int paints = 0;
    ControlScreen::on_load = [&](ControlScreen& s) {
        // Hooked up in Form_Load because the control exists by then but has not been shown; after
        // show() returns, the event would already have passed.
        s.ctl<PictureBox>("picLoad").Paint = [&] { ++paints; };
    };
    show(kLoadingBar);
    EXPECT_EQ(paints, 1);
}

class PictureBoxDock : public ControlTest, public ::testing::WithParamInterface<DisplayMode> {
protected:
    // GetParam() is static, so it can be used here to choose the display before the platform
    // member is built.
    PictureBoxDock() : ControlTest(GetParam()) {}
};

TEST_P(PictureBoxDock, AlignTopSpansTheFormWidth) {
    show("Begin PictureBox picText\n Align = 1\n Height = 1935\n BorderStyle = 0\n"
         " BackColor = &H00C00000&\nEnd\n");
    const Rect r = ctl<PictureBox>("picText").form_bounds();
    // The layout gives no width; docking takes it from the maximised form, which is as wide as the
    // display. 1935 twips are 129 pixels, so row 128 is the last of the box and row 129 shows the
    // form.
    EXPECT_EQ(r, (Rect{0, 0, GetParam().width, 129}));
    EXPECT_EQ(at(GetParam().width - 1, 128), RGB(0, 0, 192));
    EXPECT_EQ(at(GetParam().width - 1, 129), RGB(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureBoxDock,
                         ::testing::Values(DisplayMode{801, 601, 32, 60},
                                           DisplayMode{1366, 768, 32, 60},
                                           DisplayMode{3840, 2160, 32, 60}));

} // namespace
} // namespace vx::testing::control_picture_box
