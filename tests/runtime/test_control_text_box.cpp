// Text boxes: text on the box's colours, one line or broken into several, with or without
// the sunken edge, and typing at the end of the text.
#include "runtime/controls/text_box.h"
#include "test_control_fixture.h"

namespace vx::testing::control_text_box {
namespace {

constexpr Colour kNavy = RGB(0, 0, 128), kYellow = RGB(255, 255, 0);

std::string text_box(const std::string& name, const std::string& extra, int top = 1500,
                     int width = 2400, int height = 1200) {
    // By default the box is 160 by 80 pixels, kYellow on kNavy. The extra entries come last, after
    // those that every box here has.
    return "Begin TextBox " + name + "\n Left = 1500\n Top = " + std::to_string(top) +
           "\n Width = " + std::to_string(width) + "\n Height = " + std::to_string(height) +
           "\n BackColor = &H00800000&\n ForeColor = &H0000FFFF&\n" + extra + "End\n";
}

class TextBoxTest : public ControlTest {
protected:
    // The height comes from the control's own font, so the checks hold whichever face this machine
    // supplies. The box must be named "txt".
    int line() { return font_for(ctl<TextBox>("txt").Font()).line_height(); }
};

TEST_F(TextBoxTest, BorderlessMultiLineBreaksAtBlanksAndLineBreaks) {
    show(text_box("txt", " BorderStyle = 0\n MultiLine = True\n"));
    TextBox& t = ctl<TextBox>("txt");
    // The first sentence is wider than 160 pixels and must break at a blank; the line break then
    // starts "Second" on a line of its own.
    t.SetText("This listing is for your information only.\r\nSecond");
    app.run_for(0);
    const Rect r = t.form_bounds();
    // No edge: the corners are the box's own colour, and only text colour lies on it.
    for (Point p : {Point{r.x, r.y}, Point{r.right() - 1, r.bottom() - 1}})
        EXPECT_EQ(at(p.x, p.y), kNavy);
    // The two counts must add up to 160 * 80 = 12800, so smoothed letters with in-between colours
    // would fail as surely as an edge.
    EXPECT_EQ(count(r, kNavy) + count(r, kYellow), r.width * r.height);
    const Rect ink = bbox(r, kYellow);
    // The room above the first letters and below the last ones holds no ink, so three lines cover
    // at least two line heights but not a full three.
    EXPECT_GE(ink.height, 2 * line()) << "wrapped onto three lines at least";
    EXPECT_LE(ink.right(), r.right());
}

TEST_F(TextBoxTest, SingleLineDoesNotWrap) {
    show(text_box("txt", " BorderStyle = 0\n Text = \"one two three four five six seven\"\n"));
    const Rect r = ctl<TextBox>("txt").form_bounds();
    const Rect ink = bbox(r, kYellow);
    EXPECT_LE(ink.bottom(), r.y + line());
    // The clip may fall between two letters, so the last ink can lie a few pixels before the side.
    EXPECT_GE(ink.right(), r.right() - 4) << "the line runs on to the right side, clipped";
}

TEST_F(TextBoxTest, SunkenEdgeInTheSystemColours) {
    show(text_box("txt", " Text = \"100\"\n"));
    const Rect r = ctl<TextBox>("txt").form_bounds();
    EXPECT_EQ(at(r.x, r.y), RGB(128, 128, 128));                      // outer shadow
    EXPECT_EQ(at(r.x + 1, r.y + 1), RGB(0, 0, 0));                    // inner dark shadow
    EXPECT_EQ(at(r.right() - 1, r.bottom() - 1), RGB(255, 255, 255)); // outer highlight
    EXPECT_EQ(at(r.right() - 2, r.bottom() - 2), RGB(223, 223, 223)); // inner light
    // The edge is two pixels thick, so this is the first pixel inside it at the bottom left.
    EXPECT_EQ(at(r.x + 2, r.bottom() - 3), kNavy);
    const Rect ink = bbox(r, kYellow);
    EXPECT_GE(ink.x, r.x + 2);
    EXPECT_GE(ink.y, r.y + 2);
}

TEST_F(TextBoxTest, RightAlignmentEndsTheTextAtTheRightSide) {
    // Right alignment is 1 here, while a status bar panel uses 2 for it.
    show(text_box("txt", " BorderStyle = 0\n Alignment = 1\n Text = \"90\"\n"));
    const Rect r = ctl<TextBox>("txt").form_bounds();
    const Rect ink = bbox(r, kYellow);
    EXPECT_LE(r.right() - ink.right(), 3);
    EXPECT_GT(ink.x - r.x, 100);
}

TEST_F(TextBoxTest, TypingEditsTheEndOfTheTextUnlessLocked) {
    show(text_box("txt", " Text = \"8\"\n"));
    TextBox& t = ctl<TextBox>("txt");
    int changes = 0;
    t.Change = [&] { ++changes; };
    const Rect r = t.form_bounds();
    // The click gives the box the focus, which the keys need. It lands near the left side, yet
    // typing still goes on at the end of the text.
    platform.click(r.x + 5, r.y + 5);
    platform.key('0', 0, '0');
    platform.key('5', 0, '5');
    // "8" becomes "80", then "805", and Back takes the 5 away again. Each of the three keys counts
    // as one change.
    platform.key(key::Back, 0, key::Back);
    app.run_for(0);
    EXPECT_EQ(t.Text(), "80");
    EXPECT_EQ(changes, 3);
    t.SetLocked(true);
    platform.key('1', 0, '1');
    app.run_for(0);
    EXPECT_EQ(t.Text(), "80");
}

TEST_F(TextBoxTest, NewTextReachesTheScreen) {
    show(text_box("txt", " BorderStyle = 0\n"));
    TextBox& t = ctl<TextBox>("txt");
    const Rect r = t.form_bounds();
    // The box starts empty, so any yellow found later was drawn for the new text.
    EXPECT_EQ(count(r, kYellow), 0);
    t.SetText("100");
    app.run_for(0);
    EXPECT_GT(count(r, kYellow), 10);
}

} // namespace
} // namespace vx::testing::control_text_box
