/*
 * Exercises the pixel-based drawing calls of Surface: rounded rectangles, rectangle and pattern
 * fills, flood fill and block copies. They depend on state selected beforehand, a pen for outlines
 * and a brush for insides, and a hollow brush makes filling do nothing. Rectangles leave out their
 * right and bottom edges, so much of the checking is exact pixel counts at borders. The last test
 * joins the calls into a button face: outline first, then a flood fill that the outline has to
 * contain.
 */
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

namespace vx::surface_device {
namespace {

using namespace vx::test;

// Selects a pen one pixel wide and leaves the brush alone, so shapes drawn next are outlines until
// a test selects a brush.
Surface with_pen(int w, int h, Colour pen) {
    Surface s = pixel_surface(w, h);
    s.SelectPen({pen, 1});
    return s;
}

TEST(SurfaceRoundRect, OutlineKeepsRightAndBottomExclusiveWithClassicCorners) {
    Surface s = with_pen(80, 25, kBlack);
    s.RoundRect(0, 0, 73, 21, 10, 10);
    // Right 73 and bottom 21 are exclusive, so the last ink is in column 72 and row 20. The mirror
    // checks below use those two numbers.
    EXPECT_EQ(bounds_of(s.image(), kBlack), (Rect{0, 0, 73, 21}));
    // The top-left corner of a 10 x 10 ellipse, as the system draws it.
    EXPECT_EQ(picture_of(s.image(), {0, 0, 6, 6}, kBlack), (std::vector<std::string>{
                                                               "...###",
                                                               ".##...",
                                                               ".#....",
                                                               "#.....",
                                                               "#.....",
                                                               "#.....",
                                                           }));
    // The four corners mirror each other exactly.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 73; ++x) {
            ASSERT_EQ(s.image().at(x, y), s.image().at(72 - x, y)) << x << "," << y;
            ASSERT_EQ(s.image().at(x, y), s.image().at(x, 20 - y)) << x << "," << y;
        }
    // Straight edges between the corners; the hollow brush leaves the inside alone.
    EXPECT_EQ(count(s.image(), {0, 0, 73, 1}, kBlack), 73 - 6);
    EXPECT_EQ(count(s.image(), {0, 0, 1, 21}, kBlack), 21 - 6);
    EXPECT_EQ(count(s.image(), {2, 2, 69, 17}, kBlack), 0);
}

TEST(SurfaceRoundRect, RingIsClosedForManyCornerSizes) {
    for (int e : {1, 2, 3, 4, 7, 10, 15, 20, 31}) {
        SCOPED_TRACE(e);
        Surface s = with_pen(40, 30, kBlack);
        s.RoundRect(2, 3, 38, 27, e, e);
        s.SelectBrush({kRed, false});
        // The inside is filled as a leak test: one gap in the ring would let red run over the
        // white outside.
        s.FloodFill(20, 15, kBlack);
        // The flood stays inside: the outside keeps its white and the ring closes.
        EXPECT_EQ(s.image().at(0, 0), kWhite);
        EXPECT_EQ(s.image().at(2, 3) == kWhite, e >= 4); // a 3-pixel ellipse is a square
        // The strips above and below the box, which covers rows 3 to 26; the next check does the
        // same left and right of columns 2 to 37.
        EXPECT_EQ(count(s.image(), {0, 0, 40, 3}, kRed) + count(s.image(), {0, 27, 40, 3}, kRed),
                  0);
        EXPECT_EQ(count(s.image(), {0, 0, 2, 30}, kRed) + count(s.image(), {38, 0, 2, 30}, kRed),
                  0);
        // Every row of the box has outline pixels at both ends.
        for (int y = 3; y < 27; ++y) {
            const auto cols = columns_of(s.image(), y, kBlack);
            ASSERT_FALSE(cols.empty()) << y;
            // The first ink is as far from column 2 as the last is from column 37, so left and
            // right corners are cut equally in that row.
            EXPECT_EQ(cols.front() - 2, 37 - cols.back()) << y;
        }
    }
}

TEST(SurfaceRoundRect, RadiusZeroIsAPlainRectangle) {
    Surface r = with_pen(12, 10, kBlack);
    r.RoundRect(2, 1, 10, 8, 0, 0);
    Surface l = with_pen(12, 10, kBlack);
    // The path starts and ends at the same corner, so the outline closes whether or not LineTo
    // draws its end pixel. Right 10 and bottom 8 are exclusive, which makes 9 and 7 the last
    // column and row.
    l.MoveTo(9, 1);
    for (Point p : {Point{2, 1}, Point{2, 7}, Point{9, 7}, Point{9, 1}}) l.LineTo(p.x, p.y);
    EXPECT_EQ(r.image(), l.image());
}

TEST(SurfaceRoundRect, BrushFillsTheInsideAndCornersClampToTheBox) {
    Surface s = with_pen(12, 12, kBlack);
    s.SelectBrush({kBlue, false});
    // A corner ellipse of 40 x 40 is cut down to the 10 x 10 box, leaving no straight edges beyond
    // what the ellipse itself has.
    s.RoundRect(1, 1, 11, 11, 40, 40); // an ellipse filling the 10 x 10 box
    EXPECT_EQ(picture_of(s.image(), {0, 0, 12, 12}, kBlack), (std::vector<std::string>{
                                                                 "............",
                                                                 "....####....",
                                                                 "..##....##..",
                                                                 "..#......#..",
                                                                 ".#........#.",
                                                                 ".#........#.",
                                                                 ".#........#.",
                                                                 ".#........#.",
                                                                 "..#......#..",
                                                                 "..##....##..",
                                                                 "....####....",
                                                                 "............",
                                                             }));
    EXPECT_EQ(s.image().at(5, 5), kBlue);
    // The 144 pixels are blue, black or white, with no fourth colour where fill and outline meet.
    EXPECT_EQ(count(s.image(), kBlue) + count(s.image(), kBlack), 144 - count(s.image(), kWhite));
    // The brush must stay inside the outline; these two pixels are in the box but outside the
    // ellipse.
    EXPECT_EQ(s.image().at(1, 1), kWhite);
    EXPECT_EQ(s.image().at(1, 2), kWhite);
}

TEST(SurfaceFillRect, RightAndBottomAreExclusive) {
    Surface s = pixel_surface(10, 10);
    s.FillRect(Rect::from_edges(2, 3, 5, 7), kRed);
    EXPECT_EQ(bounds_of(s.image(), kRed), (Rect{2, 3, 3, 4}));
    // Columns 2 to 4 and rows 3 to 6 make 3 x 4 = 12 pixels.
    EXPECT_EQ(count(s.image(), kRed), 12);
    // Left equals right, so the width is 0 and nothing may be painted, although the height is 5.
    s.FillRect(Rect::from_edges(4, 4, 4, 9), kBlue); // empty
    // The rectangle ends at (2, 2) exclusive, so a 2 x 2 corner is left after clipping.
    s.FillRect({-5, -5, 7, 7}, kGreen);              // clipped
    EXPECT_EQ(count(s.image(), kBlue), 0);
    EXPECT_EQ(bounds_of(s.image(), kGreen), (Rect{0, 0, 2, 2}));
}

TEST(SurfacePatBlt, FillsWithTheBrushUnlessHollow) {
    Surface s = pixel_surface(10, 10);
    // No brush has been selected yet, and a new surface starts with a hollow one, so all 100
    // pixels stay white.
    s.PatBlt({1, 1, 3, 3});
    EXPECT_EQ(count(s.image(), kWhite), 100);
    s.SelectBrush({kRed, false});
    s.PatBlt({1, 1, 3, 3});
    EXPECT_EQ(bounds_of(s.image(), kRed), (Rect{1, 1, 3, 3}));
}

class FloodFillTest : public ::testing::Test {
protected:
    // A closed box outline in red (columns 2..12, rows 2..8) on white.
    void SetUp() override {
        // Assigning a new surface gives each test its own pixels, pen and brush.
        s = with_pen(20, 12, kRed);
        s.MoveTo(12, 2);
        // Four segments return to the starting corner, so the wall has no gap for a fill to escape
        // through.
        for (Point p : {Point{2, 2}, Point{2, 8}, Point{12, 8}, Point{12, 2}}) s.LineTo(p.x, p.y);
        s.SelectBrush({kBlue, false});
        // Drops the damage of drawing the box, so the tests see what their own fill reports.
        s.take_damage();
    }
    Surface s;
};

TEST_F(FloodFillTest, FillsTheBoundedAreaOnly) {
    s.FloodFill(5, 5, kRed);
    EXPECT_EQ(bounds_of(s.image(), kBlue), (Rect::from_edges(3, 3, 12, 8)));
    // Inside the walls are columns 3 to 11 and rows 3 to 7, which is 9 x 5 = 45.
    EXPECT_EQ(count(s.image(), kBlue), 9 * 5);
    // The wall keeps its colour: two rows of 11 plus two sides of 5 between them make 32 pixels.
    EXPECT_EQ(count(s.image(), kRed), 2 * 11 + 2 * 5);
    EXPECT_EQ(s.take_damage(), (Rect::from_edges(3, 3, 12, 8)));
}

TEST_F(FloodFillTest, FillsOutsideTooWhenSeededThere) {
    s.FloodFill(0, 0, kRed);
    // The box with its wall covers 11 x 7 = 77 of 240 pixels, so the other 163 are filled.
    EXPECT_EQ(count(s.image(), kBlue), 20 * 12 - 11 * 7);
    EXPECT_EQ(s.image().at(5, 5), kWhite);
}

TEST_F(FloodFillTest, SeedOnTheBoundaryOrOutsideFillsNothing) {
    const Image before = s.image();
    // The three seeds are on the left wall, left of the surface, and at row 12, one past the last
    // row.
    s.FloodFill(2, 5, kRed);
    s.FloodFill(-1, 5, kRed);
    s.FloodFill(5, 12, kRed);
    EXPECT_EQ(s.image(), before);
    EXPECT_TRUE(s.take_damage().empty());
}

TEST_F(FloodFillTest, HollowBrushFillsNothing) {
    const Image before = s.image();
    // The second member of the brush makes it hollow; its blue must then be ignored.
    s.SelectBrush({kBlue, true});
    s.FloodFill(5, 5, kRed);
    EXPECT_EQ(s.image(), before);
}

TEST_F(FloodFillTest, FillingWithTheColourAlreadyThereEnds) {
    s.SelectBrush({kWhite, false});
    // The pixels are white before and after, so a fill that recognises finished pixels by a
    // changed colour would never end.
    s.FloodFill(5, 5, kRed);
    s.SelectBrush({kRed, false}); // fill colour equal to the boundary
    // Here a filled pixel looks like boundary. The fill must still reach all 45 pixels instead of
    // stopping at its own work.
    s.FloodFill(5, 5, kRed);
    EXPECT_EQ(count(s.image(), {3, 3, 9, 5}, kRed), 45);
}

TEST(SurfaceFloodFill, IsFourConnected) {
    // A diagonal line stops a 4-connected fill although the pixels only touch at corners.
    Surface s = with_pen(10, 10, kBlack);
    s.MoveTo(0, 9);
    // The end point lies off the surface, so (9, 0), the last pixel of the diagonal, is drawn even
    // if the line stops before its end.
    s.LineTo(10, -1);
    s.SelectBrush({kGreen, false});
    s.FloodFill(0, 0, kBlack);
    // The wall is where x + y = 9. The pixels before it number 9 + 8 + ... + 1 = 45, and (9, 9) is
    // on the far side.
    EXPECT_EQ(count(s.image(), kGreen), 45);
    EXPECT_EQ(s.image().at(9, 9), kWhite);
}

TEST(SurfaceFloodFill, HandlesAWholeLargeScreenWithoutRecursion) {
    // The walls stand at columns 10, 30, 50 and so on to 3830, with one open pixel alternately at
    // the top and at the bottom. The fill has to go down and up through every corridor to reach
    // the last one, a path of several hundred thousand steps, which would exhaust the call stack
    // if each step were a nested call.
    Surface s = pixel_surface(3840, 2160);
    // A comb of walls makes a long snaking area.
    for (int x = 10; x < 3840; x += 20)
        s.Line(x, (x / 20) % 2 ? 0 : 1, x, (x / 20) % 2 ? 2158 : 2159, kRed);
    s.SelectBrush({kBlue, false});
    s.FloodFill(0, 0, kRed);
    EXPECT_EQ(s.image().at(3839, 2159), kBlue);
    EXPECT_EQ(count(s.image(), kWhite), 0);
}

TEST(SurfaceBitBlt, CopyAndCombinations) {
    Surface src = pixel_surface(4, 1);
    // With 3C in the destination, a source byte F0 gives 30 for And, FC for Or and CC for Xor. A
    // source byte of 0 leaves the destination alone under Or and Xor and clears it under And.
    const Colour row[] = {0x00F0F0F0, 0x000F0F0F, 0x00FF00FF, 0};
    for (int x = 0; x < 4; ++x) src.image().set(x, 0, row[x]);
    struct Case {
        RasterOp op;
        Colour dest, expected[4];
    } cases[] = {
        {RasterOp::Copy, 0x00123456, {0x00F0F0F0, 0x000F0F0F, 0x00FF00FF, 0}},
        {RasterOp::And, 0x003C3C3C, {0x00303030, 0x000C0C0C, 0x003C003C, 0}},
        {RasterOp::Or, 0x003C3C3C, {0x00FCFCFC, 0x003F3F3F, 0x00FF3CFF, 0x003C3C3C}},
        {RasterOp::Xor, 0x003C3C3C, {0x00CCCCCC, 0x00333333, 0x00C33CC3, 0x003C3C3C}},
    };
    for (const Case& c : cases) {
        Surface d = pixel_surface(6, 2);
        d.image().fill(c.dest);
        d.BitBlt(1, 1, 4, 1, src, 0, 0, c.op);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(d.image().at(1 + x, 1), c.expected[x]) << static_cast<int>(c.op) << " " << x;
        // The copy is one row high and starts at (1, 1), so the pixels to its left and above must
        // keep the fill.
        EXPECT_EQ(d.image().at(0, 1), c.dest);
        EXPECT_EQ(d.image().at(1, 0), c.dest);
        EXPECT_EQ(d.take_damage(), (Rect{1, 1, 4, 1}));
    }
}

TEST(SurfaceBitBlt, MaskedCompositeShowsTheBackgroundThroughWhiteOnly) {
    // Yellow background AND a blue mask with a white mark: yellow where the mark is, and
    // only the background's blue elsewhere.
    Surface bg = pixel_surface(8, 4), mask = pixel_surface(8, 4);
    bg.image().fill(RGB(255, 255, 0));
    bg.image().fill_rect({0, 3, 8, 1}, RGB(128, 128, 255));
    mask.image().fill(RGB(0, 0, 255));
    mask.image().fill_rect({2, 0, 3, 4}, kWhite);
    Surface out = pixel_surface(8, 4);
    out.BitBlt(0, 0, 8, 4, bg, 0, 0);
    // The background has to be copied first, because And combines with what is already there.
    out.BitBlt(0, 0, 8, 4, mask, 0, 0, RasterOp::And);
    EXPECT_EQ(out.image().at(3, 1), RGB(255, 255, 0));
    // Yellow (255, 255, 0) and blue (0, 0, 255) share no bits, so the result is black; the stripe
    // (128, 128, 255) keeps its blue 255.
    EXPECT_EQ(out.image().at(0, 1), kBlack);
    EXPECT_EQ(out.image().at(0, 3), RGB(0, 0, 255));
    EXPECT_EQ(out.image().at(3, 3), RGB(128, 128, 255));
}

TEST(SurfaceBitBlt, ClipsBothSidesAndCopiesOverlappingAreasWithinOneSurface) {
    Surface s = pixel_surface(6, 1);
    for (int x = 0; x < 6; ++x) s.image().set(x, 0, static_cast<Colour>(x + 1));
    // 1 2 3 4 5 6 must become 1 1 2 3 4 5. Copying from left to right would read pixels already
    // overwritten and spread the 1 across the row, so the last pixel shows whether the overlap was
    // handled.
    s.BitBlt(1, 0, 5, 1, s, 0, 0); // shift right by one onto itself
    EXPECT_EQ(s.image().at(1, 0), 1u);
    EXPECT_EQ(s.image().at(5, 0), 5u);

    Surface d = pixel_surface(4, 4);
    Surface src = pixel_surface(4, 4);
    src.image().fill(kRed);
    d.BitBlt(-2, 2, 4, 4, src, 0, 0); // left and below the destination
    // The source has 2 x 2 pixels from (2, 2) on. They land on columns 3 to 4 and rows -1 to 0, of
    // which (3, 0) alone is on the destination; (3, 1) has no source pixel and stays white.
    d.BitBlt(3, -1, 4, 4, src, 2, 2); // partly outside the source
    EXPECT_EQ(count(d.image(), kRed), 4 + 1);
    EXPECT_EQ(count(d.image(), {0, 2, 2, 2}, kRed), 4);
    EXPECT_EQ(d.image().at(3, 0), kRed);
    EXPECT_EQ(d.image().at(3, 1), kWhite);
}

// The owner-drawn button's sequence for a 73 x 21 control with CornerRadius 10.
TEST(SurfaceDevice, RoundedButtonFaceAsTheButtonPaintsIt) {
    const Colour back = RGB(255, 255, 192), border = kBlack, face = RGB(192, 192, 255);
    Surface s(73, 21);
    s.SetScaleMode(ScaleMode::Pixels);
    // Setting the back colour also clears the surface to it, so it has to come before the outline.
    s.SetBackColor(back);
    s.SelectPen({border, 1});
    s.RoundRect(0, 0, 73, 21, 10, 10);
    // SelectBrush returns the brush it replaces, which is kept so that the surface can be handed
    // back as it was.
    const Brush old = s.SelectBrush({face, false});
    // The seed is the middle of the button, and the border colour stops the fill at the outline.
    s.FloodFill(36, 10, border);
    s.SelectBrush(old);
    EXPECT_EQ(s.image().at(0, 0), back); // outside the rounded corner
    EXPECT_EQ(s.image().at(72, 20), back);
    EXPECT_EQ(s.image().at(1, 3), face); // just inside the left edge
    EXPECT_EQ(s.image().at(71, 17), face);
    // A corner leaves 3 + 1 + 1 = 5 pixels outside the curve in its first three rows.
    EXPECT_EQ(count(s.image(), back), 4 * 5); // the four corner cut-outs only

    // With the back colour equal to the border the seed sits on the boundary colour:
    // nothing is filled and the inside shows the back colour.
    Surface same(73, 21);
    same.SetBackColor(border);
    same.SelectPen({border, 1});
    same.RoundRect(0, 0, 73, 21, 10, 10);
    same.SelectBrush({face, false});
    same.FloodFill(36, 10, border);
    EXPECT_EQ(count(same.image(), face), 0);
}

} // namespace
} // namespace vx::surface_device
