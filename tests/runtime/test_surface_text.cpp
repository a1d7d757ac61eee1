/*
 * Checks where DrawText and Print put their ink and how they measure text. Expected positions are
 * built from the font's own line height, ascent and offsets and from measured widths, not from
 * fixed numbers, so they hold for whichever glyphs the font supplies. DrawText works inside a
 * rectangle and takes flags for alignment, wrapping, clipping and measuring. Print works from the
 * current position and moves it, which makes the order of positioning, drawing and printing matter
 * in those tests. TextWidth and TextHeight answer in the units of the current scale.
 */
#include "runtime/font.h"
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

namespace vx::surface_text {
namespace {

using namespace vx::test;

// Gives each DrawText test its own surface of 200 by 80 pixels with red text. Red is what the
// helpers look for, so a test that changes the text or back colour has to do its own counting.
class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = pixel_surface(200, 80);
        s.SetFont(FontSpec{"MS Sans Serif", 8.25});
        s.SetTextColour(kRed);
        // Read after SetFont, as the line height belongs to the font that is now selected.
        lh = font_for(s.Font()).line_height();
    }
    // Draws into a fresh copy of the surface and returns where the ink went.
    Rect ink_of(std::string_view text, Rect r, unsigned flags) {
        // Removes the ink of the previous call, so the bounds belong to this text alone. The
        // drawing stays on the surface afterwards, and some tests go on to read its pixels.
        s.Cls();
        s.DrawText(text, r, flags);
        return bounds_of(s.image(), kRed);
    }
    // With CalcRect, DrawText writes the size it needs back into r and draws nothing. The width
    // passed in is the room for wrapping, so it matters together with WordBreak.
    Size measure(std::string_view text, unsigned flags = 0, int width = 200) {
        Rect r{0, 0, width, 0};
        s.DrawText(text, r, flags | dt::CalcRect);
        return {r.width, r.height};
    }
    Surface s;
    int lh = 0;
};

TEST_F(DrawTextTest, HorizontalAlignmentPlacesTheLineInTheRectangle) {
    const Rect r{20, 10, 150, 30};
    const int w = measure("Geometry").width;
    const Rect left = ink_of("Geometry", r, dt::Left);
    const Rect centre = ink_of("Geometry", r, dt::Center);
    const Rect right = ink_of("Geometry", r, dt::Right);
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.x, r.x);
    EXPECT_LE(left.x, r.x + 2); // only the first glyph's side bearing
    // Ink starts a little after the text's left edge, by the side bearing of the "G". Taking the
    // difference to the left-aligned ink cancels it, and what remains is the placement alone.
    EXPECT_EQ(centre.x - left.x, (r.width - w) / 2);
    EXPECT_EQ(right.x - left.x, r.width - w);
    EXPECT_EQ(centre.y, left.y);
}

TEST_F(DrawTextTest, VerticalPlacementAppliesToSingleLines) {
    const Rect r{0, 0, 200, 41};
    const Rect top = ink_of("Xy", r, dt::SingleLine);
    // Subtracting top.y removes the blank rows above the letters. With a line height of 14, for
    // instance, the shifts would be 13 for VCenter and 27 for Bottom.
    EXPECT_EQ(ink_of("Xy", r, dt::SingleLine | dt::VCenter).y - top.y, (41 - lh) / 2);
    EXPECT_EQ(ink_of("Xy", r, dt::SingleLine | dt::Bottom).y - top.y, 41 - lh);
    // Without SingleLine the classic call ignores them.
    EXPECT_EQ(ink_of("Xy", r, dt::VCenter).y, top.y);
}

TEST_F(DrawTextTest, LinesSplitAtLineBreaksUnlessSingleLine) {
    // "\r\n" is one break, and a lone "\n" or "\r" is one as well, which makes four lines.
    EXPECT_EQ(measure("one\r\ntwo\nthree\rfour").height, 4 * lh);
    EXPECT_EQ(measure("one\r\ntwo", dt::SingleLine).height, lh);
    // A break at the end opens another line, which counts in the height although it is empty.
    EXPECT_EQ(measure("one\r\n").height, 2 * lh);
    EXPECT_EQ(measure("one\r\ntwo").width, std::max(measure("one").width, measure("two").width));
    const Rect two = ink_of("A\r\nA", {0, 0, 200, 80}, 0);
    // The second "A" has the same ink one line further down, so the bounds grow by exactly one
    // line height.
    EXPECT_EQ(two.height, lh + ink_of("A", {0, 0, 200, 80}, 0).height);
}

TEST_F(DrawTextTest, WordBreakWrapsAtBlanksAndKeepsLongWordsWhole) {
    const int one = measure("Resolution").width;
    const int wide = measure("Resolution lines").width;
    // Room for one word a line.
    Size wrapped = measure("Resolution lines here", dt::WordBreak, wide - 1);
    // The rectangle is one pixel too narrow for "Resolution lines", so the break falls after the
    // first word and "lines here" shares the second line.
    EXPECT_EQ(wrapped.height, 2 * lh);
    // The blank at which the line wraps adds nothing to the width: the first line measures the
    // same as "Resolution" by itself.
    EXPECT_EQ(wrapped.width, std::max(one, measure("lines here").width));
    EXPECT_EQ(measure("Resolution lines", dt::WordBreak, wide).height, lh); // fits exactly
    // A word wider than the rectangle stands alone, and the measured width grows to it.
    Size lone = measure("Resolution a", dt::WordBreak, one / 2);
    EXPECT_EQ(lone.height, 2 * lh);
    EXPECT_EQ(lone.width, one);
    // Line breaks still break.
    EXPECT_EQ(measure("a b\r\nc", dt::WordBreak, 200).height, 2 * lh);
    // Centred wrapped lines are each centred: the second line sits where "lines" alone
    // would, moved by half the room it leaves.
    const Rect r{0, 0, wide - 1, 60};
    const Rect alone = ink_of("lines", r, dt::Left);
    ink_of("Resolution lines", r, dt::WordBreak | dt::Center);
    // Looks at the rows of the second line alone, since bounds over the whole surface would take
    // in the first line as well.
    const Rect second_ink = [&] {
        Rect b;
        for (int y = lh; y < 2 * lh; ++y)
            for (int x = 0; x < 200; ++x)
                if (s.image().at(x, y) == kRed) b = b.united({x, y, 1, 1});
        return b;
    }();
    ASSERT_FALSE(second_ink.empty());
    EXPECT_EQ(second_ink.x - alone.x, (r.width - measure("lines").width) / 2);
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    Rect r{5, 7, 300, 1};
    // Called directly and not through the helper, because the return value and the untouched
    // origin of r are checked too. The height of 1 passed in is replaced, so it is no limit.
    const int h = s.DrawText("Sound test", r, dt::SingleLine | dt::CalcRect);
    EXPECT_EQ(h, lh);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.y, 7);
    EXPECT_EQ(r.height, lh);
    EXPECT_GT(r.width, 20);
    EXPECT_EQ(count(s.image(), kRed), 0);
    EXPECT_TRUE(s.take_damage().empty());
}

TEST_F(DrawTextTest, AccessKeyPrefixUnderlinesTheNextCharacter) {
    EXPECT_EQ(measure("&Cancel"), measure("Cancel"));
    const Rect r{10, 10, 150, 30};
    ink_of("Cancel", r, 0);
    // Has to be a copy, as the next ink_of clears the surface and draws over it.
    const Image plain = s.image();
    ink_of("&Cancel", r, 0);
    const Image prefixed = s.image();
    // The only difference is a rule under the "C", below the baseline.
    const int base = r.y + font_for(s.Font()).ascent();
    const int c_width = measure("C").width;
    int added = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (plain.at(x, y) != prefixed.at(x, y)) {
                ++added;
                EXPECT_EQ(prefixed.at(x, y), kRed);
                EXPECT_GE(y, base);
                EXPECT_GE(x, r.x);
                EXPECT_LT(x, r.x + c_width);
            }
    // The rule is as wide as the whole cell of the "C", not just its ink. A rule one pixel high
    // over c_width columns gives exactly this count.
    EXPECT_EQ(added, c_width);

    // "&&" shows one "&" without underline; NoPrefix shows the text as it stands.
    ink_of("A&&B", r, 0);
    const Image doubled = s.image();
    ink_of("A&B", r, dt::NoPrefix);
    EXPECT_EQ(doubled, s.image());
    EXPECT_GT(measure("&Cancel", dt::NoPrefix).width, measure("Cancel").width);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
    const Rect r{10, 10, 12, lh};
    // The rectangle is 12 pixels wide, far less than the text needs, so without clipping the ink
    // runs past its right edge.
    const Rect clipped = ink_of("Geometry and more", r, 0);
    EXPECT_LE(clipped.right(), r.right());
    const Rect free = ink_of("Geometry and more", r, dt::NoClip);
    EXPECT_GT(free.right(), r.right());
}

TEST_F(DrawTextTest, DrawsOnlyGlyphsInTheTextColour) {
    s.SetBackColor(kBlue);
    Rect r{0, 0, 200, 80};
    s.DrawText("Mixed", r, 0);
    // Blue and red together make up every pixel, so the glyph edges have no blended shades and the
    // text leaves no box in another colour behind it.
    EXPECT_EQ(count(s.image(), kBlue) + count(s.image(), kRed), 200 * 80);
    // ForeColor sets the text colour too, as the button's caption relies on.
    s.SetForeColor(kGreen);
    s.DrawText("Mixed", r, 0);
    EXPECT_GT(count(s.image(), kGreen), 0);
    // The same text in the same rectangle covers exactly the earlier glyphs, so any red left would
    // mean the two drawings differ.
    EXPECT_EQ(count(s.image(), kRed), 0);
}

TEST(SurfaceTextMetrics, TextWidthAndHeightAreInUserUnits) {
    Surface s(400, 300);
    s.SetFont(FontSpec{"MS Sans Serif", 8.25});
    const int lh = font_for(s.Font()).line_height();
    // A new surface measures in twips, at 15 to a pixel.
    EXPECT_DOUBLE_EQ(s.TextHeight("Xy"), lh * 15.0); // twips
    EXPECT_DOUBLE_EQ(s.TextHeight(""), lh * 15.0);
    EXPECT_DOUBLE_EQ(s.TextHeight("a\r\nb"), 2 * lh * 15.0);
    const double ok = s.TextWidth("OK");
    EXPECT_GT(s.TextWidth("&OK"), ok); // every character counts, "&" too
    // Text of several lines is as wide as its widest line, here "OK".
    EXPECT_DOUBLE_EQ(s.TextWidth("OK\r\nO"), ok);
    s.SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(s.TextWidth("OK") * 15, ok);
    s.Scale(0, 0, 800, 150); // 2 units a pixel across, half a unit down
    // The scale makes a pixel 800 / 400 = 2 units wide and 150 / 300 = 0.5 units high. Halving the
    // width gives pixels again, and 15 times that is the width in twips from above.
    EXPECT_DOUBLE_EQ(s.TextWidth("OK") * 15 / 2, ok);
    EXPECT_DOUBLE_EQ(s.TextHeight("Xy"), lh * 0.5);
    // Larger and bold text is larger.
    s.SetFont(FontSpec{"MS Sans Serif", 18, true});
    EXPECT_GT(s.TextWidth("OK") * 15 / 2, ok);
}

TEST(SurfacePrint, WritesAtTheCurrentPositionAndMovesDownALine) {
    Surface s = pixel_surface(200, 100);
    s.SetFont(FontSpec{"MS Sans Serif", 8.25});
    const int lh = font_for(s.Font()).line_height();
    s.SetForeColor(kRed);
    s.SetCurrentX(30);
    s.SetCurrentY(20);
    s.Print("Hello");
    const Rect first = bounds_of(s.image(), kRed);
    EXPECT_GE(first.x, 30);
    EXPECT_GE(first.y, 20);
    EXPECT_LE(first.bottom(), 20 + lh);
    // The next line starts at 0, not at the 30 where this one began.
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.CurrentY(), 20 + lh);

    // With false, Print stays on its line and leaves the position just after the text, where the
    // next Print goes on.
    s.Print("Hi", false);
    EXPECT_EQ(s.CurrentY(), 20 + lh);
    EXPECT_DOUBLE_EQ(s.CurrentX(), s.TextWidth("Hi"));
    s.Print("A\r\nB");
    // "A" finishes the line of "Hi", the break moves down one and the end of Print moves down
    // another, so two line heights are added to 20 + lh.
    EXPECT_EQ(s.CurrentY(), 20 + 3 * lh);
}

TEST(SurfacePrint, OpaqueFontFillsTheTextCellWithBackColor) {
    Surface s = pixel_surface(100, 40);
    s.SetFont(FontSpec{"MS Sans Serif", 8.25});
    s.SetBackColor(kWhite);
    // Has to follow SetBackColor, which clears the surface and would wipe out the green.
    s.image().fill(kGreen);
    s.SetFontTransparent(false);
    s.SetCurrentX(5);
    s.SetCurrentY(5);
    s.Print("W");
    const int lh = font_for(s.Font()).line_height();
    // The cell is lh rows high from row 5, so its bottom left pixel is white and the one directly
    // below is still green.
    EXPECT_EQ(s.image().at(5, 5 + lh - 1), kWhite);
    EXPECT_EQ(s.image().at(5, 5 + lh), kGreen);
}

TEST(SurfacePrint, UnderlineAndStrikethroughRunUnderTheWholeLine) {
    Surface plain = pixel_surface(100, 30), ruled = pixel_surface(100, 30);
    FontSpec f{"MS Sans Serif", 8.25};
    plain.SetFont(f);
    f.underline = f.strikethrough = true;
    ruled.SetFont(f);
    plain.Print("ii  ii");
    ruled.Print("ii  ii");
    const int w = static_cast<int>(plain.TextWidth("ii  ii")); // pixels
    Font& font = font_for(f);
    const int under = font.ascent() + font.underline_offset();
    // The two blanks in the middle have no ink of their own, so a full count of w shows that the
    // rule runs on across the gaps.
    EXPECT_EQ(count(ruled.image(), {0, under, 100, 1}, kBlack), w);
    // The plain text does not fill this row by itself, so the count above really comes from the
    // underline.
    EXPECT_LT(count(plain.image(), {0, under, 100, 1}, kBlack), w);
    EXPECT_EQ(count(ruled.image(), {0, font.ascent() - font.strikeout_offset(), 100, 1}, kBlack),
              w);
}

// A line printed many times over gives what Print gives each time: from a clear surface and
// from one drawn on between the lines' rows, with an opaque font, starting partway in or
// above the top, in a scale whose line height is not a whole number of pixels, running off
// the bottom, and for text of two lines.
TEST(SurfacePrint, ALineRepeatedIsPrintAfterPrint) {
    const struct {
        const char* what;
        const char* text;
        // A plain function pointer is enough because none of the prepare lambdas captures
        // anything.
        void (*prepare)(Surface&);
    } cases[] = {
        {"clear", "Wg|j..Test", [](Surface&) {}},
        {"drawn on here and there", "Wg|j..Test",
         [](Surface& s) {
             s.Line(10, 40, 60, 44, kBlue, LineKind::BoxFill);
             s.Line(150, 100, 150, 110, kGreen);
             // Line has moved the current point to its own end, so it is put back to the origin
             // before printing starts.
             s.SetCurrentX(0);
             s.SetCurrentY(0);
         }},
        {"opaque on another colour", "Wg|j..Test",
         [](Surface& s) {
             s.SetFontTransparent(false);
             s.SetBackColor(kBlue);
             s.Line(0, 60, 40, 70, kGreen, LineKind::BoxFill);
             s.SetCurrentX(0);
             s.SetCurrentY(0);
         }},
        {"partway in", "Wg|j..Test", [](Surface& s) { s.SetCurrentX(17); }},
        {"above the top", "Wg|j..Test", [](Surface& s) { s.SetCurrentY(-6); }},
        {"a line height of no whole pixels", "Wg|j..Test",
         [](Surface& s) {
             // 97 units over 131 pixels make a pixel about 0.74 units high, so positions fall
             // between whole numbers and have to be rounded to a pixel row for each line.
             s.SetScaleHeight(97);
             s.SetScaleWidth(50);
         }},
        {"two lines", "Wg\r\nj..Test", [](Surface&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface one = pixel_surface(181, 131), all = pixel_surface(181, 131);
        // Both surfaces go through the same steps, so whatever differs at the end comes from the
        // printing. The damage of the preparation is dropped for both.
        for (Surface* s : {&one, &all}) {
            s->SetFont(FontSpec{"MS Sans Serif", 12});
            s->SetForeColor(kRed);
            c.prepare(*s);
            s->take_damage();
        }
        // Fourteen lines of 12 point text are higher than the 131 rows, so the last ones fall
        // below the surface and still have to move the position.
        for (int k = 0; k < 14; ++k) one.Print(c.text);
        all.print_repeated(c.text, 14);
        for (int y = 0; y < 131; ++y)
            for (int x = 0; x < 181; ++x)
                ASSERT_EQ(all.image().at(x, y), one.image().at(x, y)) << x << "," << y;
        EXPECT_EQ(all.take_damage(), one.take_damage());
        // Compared exactly, without tolerance: print_repeated has to arrive at the very values
        // that 14 separate steps add up to, rounding included.
        EXPECT_EQ(all.CurrentX(), one.CurrentX());
        EXPECT_EQ(all.CurrentY(), one.CurrentY());
    }
}

} // namespace
} // namespace vx::surface_text
