/*
 * Pins the exact pixels of Line, PSet, LineTo and draw_lines. Expected shapes come as text
 * pictures, pixel counts or sets of coordinates, read from surfaces whose units are pixels. Line
 * draws both end points in the draw width and the given or fore colour, while LineTo uses the
 * selected pen and leaves its end point out; both move the current point. draw_lines is checked
 * against Line itself, called once for each entry on a twin surface, so a change to Line moves the
 * expected result with it.
 */
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace vx::surface_lines {
namespace {

using namespace vx::test;
using Pixels = std::set<std::pair<int, int>>;

// Collects coordinates in a set, so two drawings compare equal whatever order their pixels were
// written in.
Pixels ink_of(const Image& img, Colour ink = kBlack) {
    Pixels p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y) == ink) p.insert({x, y});
    return p;
}

// Draws on a fresh 40 by 40 surface, so ink past the edges is lost. A caller that works out the
// expected pixels itself has to keep the whole width of the line inside.
Pixels line_pixels(Point a, Point b, int width) {
    Surface s = pixel_surface(40, 40);
    s.SetDrawWidth(width);
    s.Line(a.x, a.y, b.x, b.y);
    return ink_of(s.image());
}

// A line of width w is a w by w square stamped at each of its pixels, starting w / 2 (rounded
// down) to the left and above. Width 2 covers offsets -1..0 and width 3 covers -1..1, so the line
// from column 2 to 8 fills columns 1..8 or 1..9.
TEST(SurfaceLine, WidthsStampSquaresAtMinusHalfWidth) {
    struct Case {
        int width;
        std::vector<std::string> rows; // columns 0..10, rows 3..7
    } cases[] = {
        {1, {"...........", "...........", "..#######..", "...........", "..........."}},
        {2, {"...........", ".########..", ".########..", "...........", "..........."}},
        {3, {"...........", ".#########.", ".#########.", ".#########.", "..........."}},
    };
    for (const Case& c : cases) {
        Surface s = pixel_surface(11, 11);
        s.SetDrawWidth(c.width);
        s.Line(2, 5, 8, 5);
        EXPECT_EQ(picture_of(s.image(), {0, 3, 11, 5}, kBlack), c.rows) << "width " << c.width;
        // The same figure turned a quarter: vertical lines are the transposed rows.
        Surface v = pixel_surface(11, 11);
        v.SetDrawWidth(c.width);
        // Drawn from the bottom up, so the upward direction is covered as well. The loop swaps x
        // and y to read the result against the same rows.
        v.Line(5, 8, 5, 2);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(v.image().at(y + 3, x) == kBlack, c.rows[y][x] == '#')
                    << "width " << c.width << " at " << y + 3 << "," << x;
    }
}

TEST(SurfaceLine, DiagonalLinesAreOnePixelPerStepWithBothEndPoints) {
    const std::pair<Point, Point> lines[] = {
        {{0, 0}, {9, 3}},   {{2, 30}, {37, 5}}, {{5, 1}, {8, 38}},    {{20, 20}, {21, 39}},
        {{3, 3}, {30, 30}}, {{39, 0}, {0, 39}}, {{10, 10}, {10, 10}},
    };
    for (auto [a, b] : lines) {
        SCOPED_TRACE(::testing::Message() << a.x << "," << a.y << " - " << b.x << "," << b.y);
        const Pixels p = line_pixels(a, b, 1);
        EXPECT_TRUE(p.count({a.x, a.y}));
        EXPECT_TRUE(p.count({b.x, b.y}));
        // One pixel for each step along the longer axis: (0,0) to (9,3) gives 10, and the line
        // from (10,10) to itself gives 1.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
        EXPECT_EQ(static_cast<int>(p.size()), steps);
        // Every pixel lies within half a pixel of the exact line (along the minor axis).
        for (auto [x, y] : p) {
            // The minor coordinate is compared with the exact line at each step of the longer
            // axis. On (0,0) to (9,3), column 4 is exactly at 1.33, so just row 1 is near enough.
            // The single point has dx and dy of 0 and skips both branches, which would divide by
            // zero.
            const double dx = b.x - a.x, dy = b.y - a.y;
            if (std::abs(dx) >= std::abs(dy) && dx != 0) {
                EXPECT_LE(std::abs(a.y + (x - a.x) * dy / dx - y), 0.5);
            } else if (dy != 0) {
                EXPECT_LE(std::abs(a.x + (y - a.y) * dx / dy - x), 0.5);
            }
        }
    }
}

TEST(SurfaceLine, PixelsDoNotDependOnTheDirection) {
    // Some of these pass exactly halfway between two pixels: (1,1) to (5,2) is at 1.5 in column 3.
    // If such ties were rounded along the direction of drawing, the reversed line would pick the
    // other row.
    const std::pair<Point, Point> lines[] = {
        {{0, 0}, {9, 3}}, {{1, 1}, {5, 2}}, {{4, 0}, {0, 2}}, {{2, 30}, {37, 5}}, {{5, 1}, {8, 38}},
    };
    for (int w = 1; w <= 3; ++w)
        for (auto [a, b] : lines)
            EXPECT_EQ(line_pixels(a, b, w), line_pixels(b, a, w))
                << "width " << w << " from " << a.x << "," << a.y << " to " << b.x << "," << b.y;
}

// The line keeps at least one pixel of room to the edges, so no stamp is cut and the union can be
// built without clipping.
TEST(SurfaceLine, WideDiagonalIsTheUnionOfStamps) {
    const Pixels thin = line_pixels({3, 4}, {30, 17}, 1);
    const Pixels wide = line_pixels({3, 4}, {30, 17}, 3);
    Pixels expected;
    for (auto [x, y] : thin)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) expected.insert({x + dx, y + dy});
    EXPECT_EQ(wide, expected);
}

TEST(SurfaceLine, UsesForeColorOrTheGivenColourAndMovesTheCurrentPoint) {
    Surface s = pixel_surface(10, 10);
    s.SetForeColor(kRed);
    s.Line(0, 0, 9, 0);
    s.Line(0, 2, 9, 2, kBlue);
    s.Line(0, 4, 9, 4, sys::ButtonShadow); // system colours are translated when drawn
    EXPECT_EQ(count(s.image(), {0, 0, 10, 1}, kRed), 10);
    EXPECT_EQ(count(s.image(), {0, 2, 10, 1}, kBlue), 10);
    EXPECT_EQ(count(s.image(), {0, 4, 10, 1}, RGB(128, 128, 128)), 10);
    // The current point is the end of the latest Line, (9, 4), although that pixel has been drawn
    // already.
    EXPECT_EQ(s.CurrentX(), 9);
    EXPECT_EQ(s.CurrentY(), 4);
}

// These coordinates are far beyond the range of a 32-bit int, so they have to be clipped while
// still floating point. Stepping along the unclipped diagonal would take 2e9 steps.
TEST(SurfaceLine, FarOutsideCoordinatesClipWithoutCost) {
    Surface s = pixel_surface(50, 20);
    s.Line(-1e12, 5, 1e12, 5);
    s.Line(-1e9, -1e9, 1e9, 1e9); // the diagonal through the image
    s.Line(1e9, 3, 2e9, 3);       // entirely outside
    EXPECT_EQ(count(s.image(), {0, 5, 50, 1}, kBlack), 50);
    EXPECT_EQ(s.image().at(10, 10), kBlack);
    // That crossing is (3, 3). The line from 1e9 to 2e9 on this row must add nothing, not even a
    // pixel at the right edge.
    EXPECT_EQ(count(s.image(), {0, 3, 50, 1}, kBlack), 1); // only where the diagonal crosses
}

TEST(SurfaceLine, BoxOutlineAndFill) {
    Surface s = pixel_surface(12, 10);
    // Both corners belong to the box, so it covers columns 2..8 and rows 1..6. With nullopt for
    // the colour it takes the fore colour.
    s.Line(2, 1, 8, 6, std::nullopt, LineKind::Box);
    EXPECT_EQ(picture_of(s.image(), {0, 0, 11, 8}, kBlack), (std::vector<std::string>{
                                                                "...........",
                                                                "..#######..",
                                                                "..#.....#..",
                                                                "..#.....#..",
                                                                "..#.....#..",
                                                                "..#.....#..",
                                                                "..#######..",
                                                                "...........",
                                                            }));
    // The corners may come in any order.
    Surface t = pixel_surface(12, 10);
    t.Line(8, 6, 2, 1, std::nullopt, LineKind::Box);
    EXPECT_EQ(t.image(), s.image());

    Surface f = pixel_surface(12, 10);
    f.SetDrawWidth(2);
    f.Line(8, 6, 2, 1, kRed, LineKind::BoxFill);
    // A filled box grows by the draw width as an outline would: width 2 adds a column on the left
    // and a row on top, so 7 by 6 becomes 8 by 7.
    EXPECT_EQ(bounds_of(f.image(), kRed), (Rect::from_edges(1, 0, 9, 7)));
    EXPECT_EQ(count(f.image(), kRed), 8 * 7);
}

TEST(SurfaceLine, BoxTakesFillColorInsideWhenFillStyleIsSolid) {
    Surface s = pixel_surface(12, 10);
    s.SetFillStyle(FillStyle::Solid);
    s.SetFillColor(kGreen);
    s.SetDrawWidth(3);
    s.Line(2, 2, 9, 7, kRed, LineKind::Box);
    EXPECT_EQ(s.image().at(5, 4), kGreen);
    // The outline covers columns 1..3 and 8..10 and rows 1..3 and 6..8. That leaves columns 4..7
    // and rows 4..5 for the fill colour.
    EXPECT_EQ(count(s.image(), kGreen), 4 * 2); // inside the 3-pixel outline
    EXPECT_EQ(bounds_of(s.image(), kRed), (Rect::from_edges(1, 1, 11, 9)));
}

TEST(SurfaceLine, PSetStampsOneSquare) {
    Surface s = pixel_surface(6, 6);
    s.PSet(1, 1);
    s.SetDrawWidth(2);
    s.PSet(4, 4, kRed);
    EXPECT_EQ(count(s.image(), kBlack), 1);
    // Width 2 puts the square at (3, 3) to (4, 4), up and left of the point; the current point
    // below is still the one given.
    EXPECT_EQ(bounds_of(s.image(), kRed), (Rect{3, 3, 2, 2}));
    EXPECT_EQ(s.CurrentX(), 4);
}

TEST(SurfaceLineTo, LeavesOutTheEndPointAndMovesThere) {
    Surface s = pixel_surface(10, 10);
    s.SelectPen({kRed, 1});
    s.MoveTo(8, 2);
    s.LineTo(1, 2);
    // Column 1, the end point, stays unpainted, but the current point is there, so the next LineTo
    // starts by painting it.
    EXPECT_EQ(columns_of(s.image(), 2, kRed), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    s.LineTo(1, 7);
    EXPECT_EQ(count(s.image(), {1, 0, 1, 10}, kRed), 5); // rows 2..6
    EXPECT_NE(s.image().at(1, 7), kRed);
    EXPECT_EQ(s.current_point(), (Point{1, 7}));

    // The four LineTo edges of a box close every corner.
    Surface b = pixel_surface(10, 10);
    b.SelectPen({kBlue, 1});
    b.MoveTo(8, 1);
    for (Point p : {Point{1, 1}, Point{1, 6}, Point{8, 6}, Point{8, 1}}) b.LineTo(p.x, p.y);
    // An 8 by 6 outline has 24 pixels. Each edge paints its own start and leaves its end to the
    // next edge, so the path has to come back to (8, 1) to close.
    EXPECT_EQ(count(b.image(), kBlue), 2 * 8 + 2 * 4);
    for (Point p : {Point{1, 1}, Point{8, 1}, Point{1, 6}, Point{8, 6}})
        EXPECT_EQ(b.image().at(p.x, p.y), kBlue);
}

TEST(SurfaceLineTo, TwoPixelPenAndNullPen) {
    Surface s = pixel_surface(10, 6);
    s.SelectPen({kRed, 2});
    s.MoveTo(-2, 3);
    s.LineTo(10, 3);
    EXPECT_EQ(count(s.image(), kRed), 2 * 10);
    // The pen is two pixels high and starts one row above y = 3, so it covers rows 2 and 3. With
    // the whole count also 20, no red lies outside those rows.
    EXPECT_EQ(count(s.image(), {0, 2, 10, 2}, kRed), 20);

    Surface n = pixel_surface(10, 6);
    // The third field makes this a null pen: LineTo then paints nothing but still moves the
    // current point.
    n.SelectPen({kRed, 1, true});
    n.MoveTo(0, 0);
    n.LineTo(9, 5);
    EXPECT_EQ(count(n.image(), kRed), 0);
    EXPECT_EQ(n.current_point(), (Point{9, 5}));
}

TEST(SurfaceLineTo, SelectReturnsThePreviousObject) {
    Surface s(4, 4);
    const Pen first = s.SelectPen({kRed, 2});
    // Putting the first pen back returns the red one, which shows that the earlier call had really
    // stored it.
    EXPECT_EQ(s.SelectPen(first).colour, kRed);
    const Brush b0 = s.SelectBrush({kBlue, false});
    // A new surface starts with a hollow brush, so shapes are not filled until another brush is
    // selected.
    EXPECT_TRUE(b0.hollow);
    EXPECT_EQ(s.brush().colour, kBlue);
}

// Lines drawn together give the pixels, damage and current position of Line called for each
// in turn: runs of vertical and horizontal lines (filled band by band, lines that share a row
// or column drawn once), diagonals among them, wide pens, and lines cut by the edges of a
// surface taller than a band.
TEST(SurfaceDrawLines, GiveThePixelsOfLineAfterLine) {
    using L = Surface::LineSpec;
    struct Case {
        const char* what;
        std::vector<L> lines;
    };
    // A line a row in turning colours, between vertical lines that run through every band.
    std::vector<L> rows{{3, -5, 3, 80, kGreen}};
    for (double y = -2; y < 74; ++y)
        rows.push_back({1, y, 30, y, static_cast<int>(y) % 3 ? kRed : kBlue});
    rows.push_back({20, 2, 20, 66, kGreen});
    // Short lines on the rows where bands meet, drawn over each other.
    std::vector<L> seams;
    // Each line is 7 pixels long and starts at y % 7, so neighbouring rows begin in different
    // columns: row 32 covers 4..10 and row 33 covers 5..11.
    for (int y : {30, 31, 32, 33, 63, 64, 65})
        seams.push_back({static_cast<double>(y % 7), static_cast<double>(y),
                         static_cast<double>(y % 7 + 6), static_cast<double>(y),
                         y % 2 ? kRed : kBlue});
    seams.push_back({4, 31, 4, 64, kGreen});
    // Comes last and has to win along all of row 32, over the blue line and the green column
    // there.
    seams.push_back({0, 32, 36, 32, kRed});
    const Case cases[] = {
        {"a line a row between vertical ones", rows},
        {"lines where the bands meet", seams},
        {"wide boxes side by side, each over the edge of the one before, cut by the edges",
         {{-4, 0, 9, 70, kRed, LineKind::BoxFill},
          {9, 0, 18, 70, kBlue, LineKind::BoxFill},
          {18, -4, 40, 75, kGreen, LineKind::BoxFill}}},
        {"narrow boxes and lines over a wide box",
         {{2, 5, 30, 60, kRed, LineKind::BoxFill},
          {4, 0, 5, 70, kBlue, LineKind::BoxFill},
          {0, 33, 36, 33, kGreen},
          {7, 10, 7, 50, kBlue},
          {25, 20, 20, 40, kGreen, LineKind::BoxFill}}},
        {"an outlined box among filled ones",
         {{0, 0, 36, 70, kRed, LineKind::BoxFill},
          {3, 4, 30, 60, kBlue, LineKind::Box},
          {10, 10, 20, 20, kGreen, LineKind::BoxFill}}},
        {"vertical run", {{3, -5, 3, 80, kRed}, {4, 0, 4, 70, kBlue}, {9, 70, 9, 1, kGreen}}},
        {"one row twice, the later wins", {{0, 7, 36, 7, kRed}, {0, 7, 36, 7, kBlue}}},
        {"a shorter line over a longer", {{0, 7, 36, 7, kRed}, {5, 7, 9, 7, kBlue}}},
        {"a longer line over a shorter", {{5, 7, 9, 7, kRed}, {0, 7, 36, 7, kBlue}}},
        {"diagonal between straight ones",
         {{2, 0, 2, 70, kRed}, {0, 0, 36, 70, kBlue}, {3, 0, 3, 70, kGreen}, {0, 9, 36, 9, kRed}}},
        {"crossing lines",
         {{0, 40, 36, 40, kRed}, {18, 0, 18, 70, kBlue}, {0, 41, 36, 41, kGreen}}},
        {"points and lines outside",
         {{5, 5, 5, 5, kRed}, {-9, -9, -9, 90, kBlue}, {50, 3, 60, 3, kGreen}}},
    };
    for (const Case& c : cases)
        for (int w : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", width " << w);
            Surface one = pixel_surface(37, 71), all = pixel_surface(37, 71);
            one.SetDrawWidth(w);
            all.SetDrawWidth(w);
            // The reference drawing: each line finished before the next begins, so where two
            // overlap the later one shows. draw_lines may work in another order but has to end
            // with the same pixels.
            for (const L& l : c.lines) one.Line(l.x1, l.y1, l.x2, l.y2, l.colour, l.kind);
            all.draw_lines(c.lines);
            EXPECT_TRUE(all.image() == one.image());
            // Damage adds up to one rectangle, so drawing in bands must report the same bounds as
            // the separate lines, cut at the edges in the same way.
            EXPECT_EQ(all.take_damage(), one.take_damage());
            // The current point follows the last entry of the list, even when that line lies
            // outside the surface, as the one ending at (60, 3) does.
            EXPECT_EQ(all.CurrentX(), one.CurrentX());
            EXPECT_EQ(all.CurrentY(), one.CurrentY());
        }
}

} // namespace
} // namespace vx::surface_lines
