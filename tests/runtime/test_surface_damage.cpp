/*
 * Draws on small surfaces and checks the bookkeeping behind presenting and clearing them. The
 * pixels are compared with three answers of the surface: the rectangle from take_damage, the
 * colour from known_colour, and what Cls leaves behind. Taking damage also resets it, so a test
 * takes and drops what its setup caused before the step it measures. How the image is reached
 * matters too: a mutable image() counts as drawing for the next clear, so some tests read through
 * a const reference.
 */
#include "runtime/circle_batch.h"
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace vx::surface_damage {
namespace {

using namespace vx::test;

// One drawing operation to measure. prepare runs before the damage is reset, so what it draws is
// background; draw runs after it, and its pixels must be covered.
struct DamageCase {
    const char* name;
    std::function<void(Surface&)> draw;
    std::function<void(Surface&)> prepare = [](Surface&) {};
};

// Every operation reports a rectangle holding every pixel it changed; the compositor
// presents only that.
TEST(SurfaceDamage, CoversEveryChangedPixel) {
    Surface src = pixel_surface(30, 30);
    src.image().fill(0x00A5A5A5);
    Image icon(6, 5, kBlack);
    icon.set(2, 2, kWhite);
    // The vector has 30 entries, one for each of the 6 * 5 pixels of the icon. src and pic are
    // captured by reference below, so they must outlive the loop over the cases.
    const Picture pic(icon, std::vector<uint8_t>(30, 1), true);
    const DamageCase cases[] = {
        {"line", [](Surface& s) { s.Line(3, 70, 95, 2); }},
        {"wide line",
         [](Surface& s) {
             s.SetDrawWidth(3);
             s.Line(0, 0, 99, 5);
         }},
        {"box", [](Surface& s) { s.Line(10, 10, 40, 30, kRed, LineKind::Box); }},
        {"solid box",
         [](Surface& s) {
             s.SetFillStyle(FillStyle::Solid);
             s.SetDrawWidth(2);
             s.Line(40, 30, 10, 10, kRed, LineKind::Box);
         }},
        {"box fill", [](Surface& s) { s.Line(10, 10, 40, 30, kRed, LineKind::BoxFill); }},
        {"pset",
         [](Surface& s) {
             s.SetDrawWidth(3);
             // Width 3 stamps columns -1..1 and rows 78..80 here, so the square hangs over the
             // left and bottom edges and its damage has to be cut.
             s.PSet(0, 79);
         }},
        {"circle", [](Surface& s) { s.Circle(50, 40, 30); }},
        {"filled circle",
         [](Surface& s) {
             s.SetFillStyle(FillStyle::Solid);
             s.SetDrawWidth(3);
             s.Circle(90, 10, 25);
         }},
        {"print",
         [](Surface& s) {
             s.SetCurrentX(60);
             s.Print("Geometry\r\nline two");
         }},
        {"opaque print",
         [](Surface& s) {
             s.SetFontTransparent(false);
             s.Print("Q");
         }},
        {"lineto",
         [](Surface& s) {
             s.SelectPen({kRed, 2});
             s.MoveTo(5, 75);
             s.LineTo(90, 3);
         }},
        {"roundrect",
         [](Surface& s) {
             s.SelectBrush({kBlue, false});
             s.RoundRect(20, 20, 93, 41, 10, 10);
         }},
        {"fillrect",
         [](Surface& s) {
             // Reaches to 120 and 100 on a 100 by 80 surface, so just the 10 by 10 pixels inside
             // can change.
             s.FillRect({90, 70, 30, 30}, kGreen);
         }},
        {"floodfill",
         [](Surface& s) {
             s.SelectBrush({kBlue, false});
             s.FloodFill(5, 5, kRed);
         },
         [](Surface& s) { s.Line(30, 0, 30, 79, kRed); }},
        {"drawtext",
         [](Surface& s) {
             Rect r{10, 50, 60, 30};
             s.DrawText("&Wrapped caption text", r, dt::WordBreak | dt::Center);
         }},
        {"patblt",
         [](Surface& s) {
             s.SelectBrush({kRed, false});
             s.PatBlt({-5, 60, 20, 40});
         }},
        {"bitblt", [&src](Surface& s) { s.BitBlt(80, 60, 30, 30, src, 0, 0, RasterOp::Xor); }},
        {"paintpicture", [&pic](Surface& s) { s.PaintPicture(pic, 70, 5, 13.0, 9.0); }},
        {"disabled", [&pic](Surface& s) { s.DrawDisabledPicture(pic, 96, 76); }},
        {"cls", [](Surface& s) { s.Cls(); }},
    };
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = pixel_surface(100, 80);
        // Over noise, nearly every pixel an operation writes differs from what was there. On a
        // plain background a write of the same colour would go unseen, and Cls would change
        // nothing.
        for (int i = 0; i < 100 * 80; ++i) s.image().data()[i] = rng() & 0x0000FFFF; // no red
        c.prepare(s);
        // Must come after the noise and prepare and before draw, otherwise their damage would be
        // mixed with that of the operation under test.
        s.take_damage();
        const Image before = s.image();
        c.draw(s);
        const Rect damage = s.take_damage();
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (before.at(x, y) != s.image().at(x, y)) {
                    ++changed;
                    ASSERT_TRUE(damage.contains({x, y})) << x << "," << y;
                }
        // Without this a case that draws nothing would pass, as the loop above would have no pixel
        // to check.
        EXPECT_GT(changed, 0);
        // The damage equals its own cut with the image, so it does not reach past the edges.
        EXPECT_EQ(damage, damage.intersected(s.image().rect()));
        EXPECT_TRUE(s.take_damage().empty()); // taken means cleared

        // A clear after the drawing clears it, also when the surface was clear before.
        s.Cls();
        // prepare is not run again, so the flood fill now meets no red border and spreads over the
        // whole surface.
        c.draw(s);
        s.Cls();
        EXPECT_EQ(count(s.image(), s.BackColor()), 100 * 80);
    }
}

TEST(SurfaceDamage, RepeatedClearStillClearsWhatWasWrittenDirectly) {
    Surface s = pixel_surface(20, 10);
    s.Cls();
    // This write goes straight to the pixels and not through a drawing call. If the second Cls
    // were skipped because the surface was already clear, the red pixel would stay.
    s.image().set(3, 4, kRed);
    s.Cls();
    EXPECT_EQ(count(s.image(), s.BackColor()), 200);
    s.SetBackColor(kBlue); // clears to the new colour
    EXPECT_EQ(count(s.image(), kBlue), 200);
    EXPECT_EQ(s.take_damage(), s.image().rect());
}

// A clear after drawing fills only where was drawn: also after more scattered pieces than it
// keeps apart, and after pieces that together cover most of the surface.
TEST(SurfaceDamage, AClearAfterManyScatteredDrawingsClearsEveryOne) {
    // The pieces cycle through four kinds, so the run of 3 has no FillRect. Starting points go up
    // to (300, 202), so some pieces run over the right and bottom edges.
    std::mt19937 rng(11);
    for (int pieces : {3, 17, 60, 400}) {
        SCOPED_TRACE(pieces);
        Surface s = pixel_surface(301, 203);
        s.Cls();
        for (int i = 0; i < pieces; ++i) {
            const int x = static_cast<int>(rng() % 301), y = static_cast<int>(rng() % 203);
            switch (i % 4) {
            case 0:
                s.PSet(x, y, kRed);
                break;
            case 1:
                s.Line(x, y, x + 9, y + 2, kRed);
                break;
            case 2:
                s.Line(x, y, x + 12, y + 7, kRed, LineKind::BoxFill);
                break;
            default:
                s.FillRect({x, y, 3, 40}, kRed);
            }
        }
        // Read without counting as drawing, which would make the clear a whole fill.
        const Surface& drawn = s;
        // Makes sure something was drawn, so that the full count after the clear means something.
        EXPECT_LT(count(drawn.image(), s.BackColor()), 301 * 203);
        s.Cls();
        EXPECT_EQ(count(drawn.image(), s.BackColor()), 301 * 203);
    }
}

// Rings drawn together around four far-apart centres: the surface knows the space between the
// sets is still clear, and a clear then leaves no ring behind.
TEST(SurfaceDamage, RingSetsFarApartLeaveTheSpaceBetweenThemKnownClear) {
    Surface s = pixel_surface(400, 300);
    s.Cls();
    std::vector<CircleSpec> rings;
    for (Point c : {Point{60, 60}, Point{340, 60}, Point{60, 240}, Point{340, 240}})
        for (int r = 50; r >= 0; r -= 3)
            rings.push_back({double(c.x), double(c.y), double(r), kRed});
    // Each centre has 17 rings, with radii 50, 47, ... 2. The left sets span columns 10..110 and
    // the right ones 290..390, which leaves columns 111..289 untouched.
    draw_circles(s, rings);
    const Surface& drawn = s;
    EXPECT_EQ(drawn.image().at(60 + 50, 60), kRed);
    EXPECT_EQ(s.known_colour({120, 0, 160, 300}), s.BackColor()) << "between the sets";
    // No ring gets here, as (100, 100) is about 56 pixels from the centre (60, 60) and the largest
    // radius is 50. The square still overlaps the set's bounding box, and that is enough for the
    // surface to give no colour.
    EXPECT_FALSE(s.known_colour({100, 100, 20, 20})) << "a set's corner";
    s.Cls();
    EXPECT_EQ(count(drawn.image(), s.BackColor()), 400 * 300);
}

TEST(SurfaceDamage, AccumulatesUntilTakenAndIgnoresWorkOutside) {
    Surface s = pixel_surface(50, 50);
    s.Line(1, 1, 3, 1);
    s.Line(40, 45, 40, 48);
    // One rectangle around both lines. Right and bottom edges are exclusive, so the last pixel
    // (40, 48) gives 41 and 49.
    EXPECT_EQ(s.take_damage(), (Rect::from_edges(1, 1, 41, 49)));
    s.Line(-20, -5, -3, -5);
    s.FillRect({60, 0, 5, 5}, kRed);
    EXPECT_TRUE(s.take_damage().empty());
}

} // namespace
} // namespace vx::surface_damage
