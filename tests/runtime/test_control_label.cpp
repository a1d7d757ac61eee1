// Labels: caption in the label's font and colours, opaque or over what lies behind, aligned,
// broken at blanks, sized to their text, and reached by the pointer.
#include "runtime/controls/label.h"
#include "test_control_fixture.h"

namespace vx::testing::control_label {
namespace {

// Labels are drawn in white on blue, over a black or a striped form, so that each pixel's colour
// tells whether it is ink, label background or form. label() writes the layout text, show() puts
// it on the screen, and the tests then count or bound the white pixels. White appears in neither
// the stripes nor the form, so a white pixel can be counted as ink. Changes to a label are checked
// after a further run_for(0).
constexpr Colour kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Vertical stripes, 4 pixels each, red then green, over the whole screen.
Colour stripe_at(int x) {
    // Integer division numbers the stripes: x = 99 is in stripe 24 and red, x = 100 in stripe 25
    // and green.
    return (x / 4) % 2 ? kGreen : kRed;
}
// Runs from Form_Load through the on_load hook, so a test has to set the hook before it calls
// show(). Box corners are inclusive, hence x + 3 for four columns and the height less one.
void draw_stripes(ControlScreen& s) {
    for (int x = 0; x < s.pixel_width(); x += 4)
        s.Line(x, 0, x + 3, s.pixel_height() - 1, stripe_at(x), LineKind::BoxFill);
}

// The defaults give a label of 150 x 30 pixels at (100, 100). Each line in extra needs its own
// newline, since "End" is appended straight after it.
std::string label(const std::string& name, const std::string& caption, const std::string& extra,
                  int left = 1500, int top = 1500, int width = 2250, int height = 450) {
    return "Begin Label " + name + "\n Left = " + std::to_string(left) +
           "\n Top = " + std::to_string(top) + "\n Width = " + std::to_string(width) +
           "\n Height = " + std::to_string(height) + "\n Caption = \"" + caption +
           "\"\n ForeColor = &H00FFFFFF&\n BackColor = &H00FF0000&\n" + extra + "End\n";
}

class LabelTest : public ControlTest {};

TEST_F(LabelTest, OpaqueLabelCoversTheBackgroundWithItsBackColour) {
    ControlScreen::on_load = draw_stripes;
    show(label("lbl", "Loading", " BackStyle = 1\n"));
    const Rect r = ctl<Label>("lbl").form_bounds();
    EXPECT_EQ(r, (Rect{100, 100, 150, 30}));
    int ink = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            const Colour c = at(x, y);
            // Only two exact colours are accepted, so a stripe showing through or a blended glyph
            // edge fails here, at the first such pixel.
            ASSERT_TRUE(c == kBlue || c == kWhite) << x << "," << y;
            ink += c == kWhite;
        }
    EXPECT_GT(ink, 20);
    // Outside the label the stripes are untouched.
    EXPECT_EQ(at(r.x - 1, r.y), stripe_at(r.x - 1));
    EXPECT_EQ(at(r.x, r.bottom()), stripe_at(r.x));
}

TEST_F(LabelTest, TransparentLabelShowsOnlyItsGlyphsOverTheBackground) {
    ControlScreen::on_load = draw_stripes;
    show(label("lbl", "Loading", " BackStyle = 0\n"));
    const Rect r = ctl<Label>("lbl").form_bounds();
    int ink = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            const Colour c = at(x, y);
            if (c == kWhite)
                ++ink;
            else
                ASSERT_EQ(c, stripe_at(x)) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(LabelTest, CaptionChangeRepaintsAndEmptyCaptionLeavesOnlyTheBackColour) {
    show(label("lbl", "Loading", ""));
    Label& l = ctl<Label>("lbl");
    const Rect r = l.form_bounds();
    // Read before the caption changes, because count() looks at the screen as it is now.
    const int before = count(r, kWhite);
    l.SetCaption("Loading Loading");
    app.run_for(0);
    EXPECT_GT(count(r, kWhite), before);
    l.SetCaption("");
    app.run_for(0);
    // All 4500 pixels must be blue: no ink of the old caption may remain, and the background is
    // still painted without any text.
    EXPECT_EQ(count(r, kBlue), r.width * r.height);
}

TEST_F(LabelTest, AlignmentPlacesTheTextLeftRightOrCentre) {
    // The three labels form a control array, told apart by index. Their tops are at 100, 150 and
    // 200 pixels and each is 30 high, so they do not overlap.
    show(label("lbl(0)", "Hi", " Alignment = 0\n", 1500, 1500) +
         label("lbl(1)", "Hi", " Alignment = 1\n", 1500, 2250) +
         label("lbl(2)", "Hi", " Alignment = 2\n", 1500, 3000));
    struct Case {
        int index;
        const char* what;
    };
    for (Case c : {Case{0, "left"}, Case{1, "right"}, Case{2, "centre"}}) {
        const Rect r = ctl<Label>("lbl", c.index).form_bounds();
        const Rect ink = bbox(r, kWhite);
        ASSERT_FALSE(ink.empty()) << c.what;
        // The two gaps and the ink's width add up to the label's 150 pixels. The small tolerances
        // below leave room for blank columns beside the glyphs.
        const int left_gap = ink.x - r.x, right_gap = r.right() - ink.right();
        if (c.index == 0) {
            EXPECT_LE(left_gap, 2) << c.what;
            EXPECT_GT(right_gap, 100) << c.what;
        } else if (c.index == 1) {
            EXPECT_LE(right_gap, 2) << c.what;
            EXPECT_GT(left_gap, 100) << c.what;
        } else {
            // An odd remainder cannot be halved: ink 11 pixels wide leaves 139, which splits into
            // 69 and 70.
            EXPECT_LE(std::abs(left_gap - right_gap), 1) << c.what;
            EXPECT_GT(left_gap, 50) << c.what;
        }
    }
}

TEST_F(LabelTest, LongCaptionBreaksAtBlanksWithinTheWidth) {
    show(label("lbl", "one two three four five six", "", 1500, 1500, 900, 1500));
    const Label& l = ctl<Label>("lbl");
    const Rect r = l.form_bounds();
    const Rect ink = bbox(r, kWhite);
    const int line = font_for(l.Font()).line_height();
    // The label is 60 pixels wide and 100 high. Ink on two lines cannot be taller than two line
    // heights, so exceeding that proves a third line.
    EXPECT_GT(ink.height, 2 * line) << "three or more lines";
    EXPECT_LE(ink.right(), r.right());
}

TEST_F(LabelTest, AutoSizeGrowsDownWithWordWrapAndSidewaysWithout) {
    show(
        label("lbl(0)", "one two three four five six", " AutoSize = True\n WordWrap = True\n", 1500,
              1500, 900, 150) +
        label("lbl(1)", "one two three four five six", " AutoSize = True\n", 1500, 4500, 900, 150));
    const Label& down = ctl<Label>("lbl", 0);
    const Label& wide = ctl<Label>("lbl", 1);
    const int line = font_for(down.Font()).line_height();
    // Both labels start at 60 x 10 pixels. With WordWrap the width stays fixed and the height
    // becomes a whole number of text lines; without it the height is one line and the width grows.
    EXPECT_EQ(down.bounds().width, 60);
    EXPECT_GE(down.bounds().height, 3 * line);
    EXPECT_EQ(down.bounds().height % line, 0);
    EXPECT_EQ(wide.bounds().height, line);
    EXPECT_GT(wide.bounds().width, 100);
    // Everything the sideways label drew is on its one line, and all of it is shown.
    const Rect ink = bbox({0, 0, 1024, 768}, kWhite).intersected(wide.form_bounds());
    EXPECT_LE(wide.form_bounds().right() - ink.right(), 2);
}

TEST_F(LabelTest, PointerEventsReachTheLabelInItsContainersScale) {
    ControlScreen& s = show(label("lbl", "Click me", ""));
    Label& l = ctl<Label>("lbl");
    int clicks = 0;
    // The start value -1 is a position the test does not expect, so a missing MouseMove shows up.
    float mx = -1, my = -1;
    l.Click = [&] { ++clicks; };
    l.MouseMove = [&](int, int, float x, float y) { mx = x, my = y; };
    platform.move_mouse(110, 105);
    platform.click(120, 110);
    app.run_for(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.clicks, 0);
    // The click at (120, 110) also reports a move, which replaces the one from (110, 105). Less
    // the label's corner at (100, 100) that gives 20 and 10, in the form's pixels and not in
    // twips.
    EXPECT_FLOAT_EQ(mx, 20);
    EXPECT_FLOAT_EQ(my, 10);
}

TEST_F(LabelTest, HidingTheLabelUncoversWhatLiesBelow) {
    show(label("lbl", "Loading", ""));
    Label& l = ctl<Label>("lbl");
    l.SetVisible(false);
    app.run_for(0);
    // A hidden label still reports its bounds, and the form's black must fill all of them.
    EXPECT_EQ(count(l.form_bounds(), kBlack), 150 * 30);
}

} // namespace
} // namespace vx::testing::control_label
