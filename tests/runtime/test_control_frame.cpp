// Frames: a filled container, plain or with the etched outline and its caption, whose own
// area takes the pointer between the controls it holds.
#include "runtime/controls/frame.h"
#include "runtime/controls/label.h"
#include "test_control_fixture.h"

namespace vx::testing::control_frame {
namespace {

// Each test builds a screen from layout text with show(), fetches its controls by name and checks
// single pixels, colour counts or handler calls. Layout positions are in twips, 15 to the pixel,
// while the checks use screen pixels. Layout colours put blue in the high byte, so &H00800000& is
// kNavy. Anything changed or sent after show() takes effect on the next run_for(0), so that call
// comes before the checks.
constexpr Colour kNavy = RGB(0, 0, 128), kGrey = RGB(128, 128, 128), kWhite = RGB(255, 255, 255);

class FrameTest : public ControlTest {};

TEST_F(FrameTest, BorderlessFrameIsItsBackColourUnderItsChildren) {
    show(
        "Begin Frame fr\n Left = 300\n Top = 300\n Width = 1500\n Height = 1500\n BorderStyle = 0\n"
        " BackColor = &H00800000&\n Caption = \"hidden\"\n"
        " Begin Label lbl\n  Left = 150\n  Top = 150\n  Width = 300\n  Height = 300\n"
        "  BackColor = &H00FFFFFF&\n End\nEnd\n");
    const Rect r = ctl<Frame>("fr").form_bounds();
    EXPECT_EQ(r, (Rect{20, 20, 100, 100}));
    // The caption is set although the border is off, because ink or an outline would take pixels
    // from the navy count: 10000 less the label's 400 must leave exactly 9600.
    EXPECT_EQ(count(r, kNavy), 100 * 100 - 20 * 20) << "no caption, no outline";
    EXPECT_EQ(count({30, 30, 20, 20}, kWhite), 400) << "the label inside, at 10,10 in the frame";
}

TEST_F(FrameTest, PointerBetweenChildrenReachesTheFrame) {
    show(
        "Begin Frame fr\n Left = 300\n Top = 300\n Width = 1500\n Height = 1500\n BorderStyle = 0\n"
        " Begin Label lbl\n  Left = 150\n  Top = 150\n  Width = 300\n  Height = 300\n End\nEnd\n");
    int frame_moves = 0, label_moves = 0;
    ctl<Frame>("fr").MouseMove = [&](int, int, float, float) { ++frame_moves; };
    ctl<Label>("lbl").MouseMove = [&](int, int, float, float) { ++label_moves; };
    // (100, 100) is inside the frame, which spans 20 to 119, but outside the label at 30 to 49;
    // (35, 35) is inside both, and only the label may count it.
    platform.move_mouse(100, 100);
    platform.move_mouse(35, 35);
    app.run_for(0);
    EXPECT_EQ(frame_moves, 1);
    EXPECT_EQ(label_moves, 1);
}

TEST_F(FrameTest, EtchedOutlineWithTheCaptionSetIntoTheTopEdge) {
    show("Begin Frame fr\n Left = 300\n Top = 300\n Width = 3000\n Height = 1500\n"
         " BackColor = &H00C0FFFF&\n ForeColor = &H000000C0&\n Caption = \"WARNING !\"\nEnd\n");
    const Frame& f = ctl<Frame>("fr");
    const Rect r = f.form_bounds();
    // This is the row where the top outline is expected, half a text line below the frame's upper
    // edge.
    const int mid = r.y + font_for(f.Font()).line_height() / 2;
    const Colour back = RGB(255, 255, 192);
    // Left, right and bottom: grey outside, white inside it.
    EXPECT_EQ(at(r.x, r.y + 50), kGrey);
    EXPECT_EQ(at(r.x + 1, r.y + 50), kWhite);
    EXPECT_EQ(at(r.right() - 1, r.y + 50), kWhite);
    EXPECT_EQ(at(r.right() - 2, r.y + 50), kGrey);
    EXPECT_EQ(at(r.x + 50, r.bottom() - 1), kWhite);
    EXPECT_EQ(at(r.x + 50, r.bottom() - 2), kGrey);
    EXPECT_EQ(at(r.x + 50, r.bottom() - 3), back);
    // The top edge runs at half the caption's height, broken where the caption stands.
    EXPECT_EQ(at(r.right() - 20, mid), kGrey);
    EXPECT_EQ(at(r.right() - 20, mid + 1), kWhite);
    EXPECT_EQ(at(r.x, r.y), back) << "above the outline the frame shows its colour";
    const Rect caption = bbox({r.x, r.y, r.width, mid + 8 - r.y}, RGB(192, 0, 0));
    // An empty box would let the loop below run zero times and pass without testing anything.
    ASSERT_FALSE(caption.empty());
    EXPECT_GE(caption.x, r.x + 7);
    // The whole span is checked, blanks between letters included, so the outline must be
    // interrupted and not merely overdrawn by the glyphs.
    for (int x = caption.x; x < caption.right(); ++x) EXPECT_NE(at(x, mid), kGrey) << x;
}

} // namespace
} // namespace vx::testing::control_frame
