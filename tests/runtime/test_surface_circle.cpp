#include "runtime/circle_batch.h"
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::surface_circle {
namespace {

using namespace vx::test;

// Number of 4-connected regions of pixels that are not ink.
int regions_outside_ink(const Image& img, Colour ink) {
    const int W = img.width(), H = img.height();
    std::vector<int> seen(static_cast<size_t>(W) * H, 0);
    int regions = 0;
    for (int y0 = 0; y0 < H; ++y0)
        for (int x0 = 0; x0 < W; ++x0) {
            if (img.at(x0, y0) == ink || seen[y0 * W + x0]) continue;
            ++regions;
            std::vector<Point> stack{{x0, y0}};
            seen[y0 * W + x0] = 1;
            while (!stack.empty()) {
                Point p = stack.back();
                stack.pop_back();
                for (Point q : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1},
                                Point{p.x, p.y - 1}}) {
                    // The bounds test has to come first, since seen and at are indexed with the
                    // neighbour's coordinates.
                    if (!img.contains(q.x, q.y) || seen[q.y * W + q.x] || img.at(q.x, q.y) == ink)
                        continue;
                    // Marking a pixel when it is pushed, not when it is popped, keeps it from
                    // entering the stack twice.
                    seen[q.y * W + q.x] = 1;
                    stack.push_back(q);
                }
            }
        }
    return regions;
}

// The 4-connected region of non-ink pixels around p, as a mask.
std::vector<uint8_t> region_at(const Image& img, Point p0, Colour ink) {
    const int W = img.width();
    std::vector<uint8_t> in(static_cast<size_t>(W) * img.height(), 0);
    std::vector<Point> stack{p0};
    in[p0.y * W + p0.x] = 1;
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        for (Point q :
             {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
            if (!img.contains(q.x, q.y) || in[q.y * W + q.x] || img.at(q.x, q.y) == ink) continue;
            in[q.y * W + q.x] = 1;
            stack.push_back(q);
        }
    }
    return in;
}

// A one-pixel line never needs a solid 2 x 2 block, so finding one means the outline is too thick
// somewhere.
bool has_full_2x2(const Image& img, Colour ink) {
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); ++x)
            if (img.at(x, y) == ink && img.at(x + 1, y) == ink && img.at(x, y + 1) == ink &&
                img.at(x + 1, y + 1) == ink)
                return true;
    return false;
}

// Mirror images about both axes and the diagonal through the centre (cx, cy).
void expect_eightfold_symmetry(const Image& img, int cx, int cy, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const Colour c = img.at(cx + dx, cy + dy);
            ASSERT_EQ(c, img.at(cx - dx, cy + dy)) << dx << "," << dy;
            ASSERT_EQ(c, img.at(cx + dx, cy - dy)) << dx << "," << dy;
            ASSERT_EQ(c, img.at(cx + dy, cy + dx)) << dx << "," << dy;
        }
}

TEST(SurfaceCircle, OnePixelOutlineIsAThinClosedSymmetricRing) {
    for (int r : {0, 1, 2, 5, 8, 13, 25, 100, 317}) {
        SCOPED_TRACE(r);
        // The odd size puts c exactly in the middle: for r = 5 the surface is 19 wide, c is 9 and
        // the ring covers 4 to 14, which is 11 pixels or 2r + 1. The symmetry check, reaching r +
        // 2, stays on the surface.
        const int size = 2 * r + 9;
        Surface s = pixel_surface(size, size);
        const int c = size / 2;
        s.Circle(c, c, r);
        EXPECT_EQ(bounds_of(s.image(), kBlack), (Rect{c - r, c - r, 2 * r + 1, 2 * r + 1}));
        EXPECT_FALSE(has_full_2x2(s.image(), kBlack));
        // Radius 0 is a single dot, which encloses nothing and leaves one region.
        if (r >= 1) {
            EXPECT_EQ(regions_outside_ink(s.image(), kBlack), 2); // inside and outside
        }
        expect_eightfold_symmetry(s.image(), c, c, r + 2);
        // Circle leaves the current position at the centre, not on the ring.
        EXPECT_EQ(s.CurrentX(), c);
    }
}

TEST(SurfaceCircle, WideOutlinesAreSolidRingsWithoutHoles) {
    for (int w : {2, 3}) {
        for (int r : {3, 10, 41, 150}) {
            SCOPED_TRACE(::testing::Message() << "width " << w << " radius " << r);
            const int size = 2 * r + 11;
            Surface s = pixel_surface(size, size);
            const int c = size / 2;
            s.SetDrawWidth(w);
            s.Circle(c, c, r);
            EXPECT_EQ(regions_outside_ink(s.image(), kBlack), 2);
            expect_eightfold_symmetry(s.image(), c, c, r + 4);
            // Along the axes the ring is exactly w pixels thick.
            EXPECT_EQ(count(s.image(), {c, 0, 1, c}, kBlack), w);
            EXPECT_EQ(count(s.image(), {c + 1, c, size, 1}, kBlack), w);
            // And it stays at the radius: the one-pixel ring lies inside it.
            Surface thin = pixel_surface(size, size);
            thin.Circle(c, c, r);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (thin.image().at(x, y) == kBlack) {
                        ASSERT_EQ(s.image().at(x, y), kBlack);
                    }
        }
    }
}

TEST(SurfaceCircle, IsRoundOnScreenWhateverTheScale) {
    // 100 x 100 units on 200 x 100 pixels: the radius counts in horizontal units.
    for (Size sz : {Size{200, 100}, Size{1366, 768}, Size{801, 601}}) {
        // At 200 x 100 a unit is 2 pixels wide but 1 pixel high. Scaling the radius separately on
        // each axis would give an ellipse twice as wide as high; the test asks for 2r + 1 both
        // ways.
        Surface s(sz.width, sz.height);
        s.SetBackColor(kWhite);
        s.Scale(0, 0, 100, 100);
        s.Circle(50, 50, 10, kRed);
        // The scale starts at 0, so the pixel position of 10 is also the length of 10 units.
        const int r = s.px_x(10);
        const Rect b = bounds_of(s.image(), kRed);
        EXPECT_EQ(b.width, 2 * r + 1) << sz.width;
        EXPECT_EQ(b.height, 2 * r + 1) << sz.width;
        EXPECT_EQ(b.x + r, s.px_x(50));
        EXPECT_EQ(b.y + r, s.px_y(50));
    }
}

TEST(SurfaceCircle, SolidFillStyleFillsTheDiscUpToTheOutline) {
    for (int w : {1, 2, 3}) {
        SCOPED_TRACE(w);
        Surface open = pixel_surface(41, 41);
        open.SetDrawWidth(w);
        open.Circle(20, 20, 15);
        // This also shows that the centre is not ink, which region_at needs of its starting point.
        EXPECT_EQ(open.image().at(20, 20), kWhite); // transparent by default

        Surface filled = pixel_surface(41, 41);
        filled.SetDrawWidth(w);
        filled.SetFillStyle(FillStyle::Solid);
        filled.SetFillColor(kBlue);
        filled.Circle(20, 20, 15);
        // Expected: the same outline, and blue exactly where the ring encloses.
        const std::vector<uint8_t> inside = region_at(open.image(), {20, 20}, kBlack);
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const Colour want = open.image().at(x, y) == kBlack ? kBlack
                                    : inside[y * 41 + x]            ? kBlue
                                                                    : kWhite;
                ASSERT_EQ(filled.image().at(x, y), want) << x << "," << y;
            }
    }
}

TEST(SurfaceCircle, ClipsAtTheEdgesAndIgnoresFarCircles) {
    Surface s = pixel_surface(30, 20);
    s.Circle(0, 0, 10);
    // Squaring 1e9 gives 1e18, which no 32-bit integer holds, so far positions and huge radii need
    // wider arithmetic or an early exit.
    s.Circle(1e9, 1e9, 5);
    s.Circle(15, 10, 1e9); // a huge ring passes far outside
    EXPECT_EQ(s.image().at(10, 0), kBlack);
    EXPECT_EQ(s.image().at(0, 10), kBlack);
    // The first circle's visible quarter fits in the 11 x 11 corner. Equal counts therefore prove
    // that the two far circles left no ink elsewhere.
    EXPECT_EQ(count(s.image(), kBlack), count(s.image(), {0, 0, 11, 11}, kBlack));
}

// A circle that the surface cuts (its centre above, below or beside an odd-sized surface)
// shows exactly the part of the whole circle that falls on it, outline and solid fill alike.
TEST(SurfaceCircle, ACutCircleIsThePartOfTheWholeOneOnTheSurface) {
    // The padding of 40 keeps the reference circle uncut: centre 38 with radius 19 ends near 98 on
    // a surface 111 wide, and centre 22 ends near 82 of 97.
    constexpr int kW = 31, kH = 17, kPad = 40;
    const Point centres[] = {{15, -6}, {15, 22}, {-9, 8}, {38, 8}, {-3, -4}, {15, 8}};
    for (int w : {1, 3})
        for (bool solid : {false, true})
            for (Point c : centres)
                for (int r : {0, 1, 7, 12, 19}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "width " << w << " solid " << solid << " centre " << c.x << ","
                                 << c.y << " radius " << r);
                    // Both surfaces get the same pen and fill through this one function, so the
                    // centre is the sole difference in how they are drawn.
                    auto draw = [&](Surface& s, Point at) {
                        s.SetDrawWidth(w);
                        if (solid) {
                            s.SetFillStyle(FillStyle::Solid);
                            s.SetFillColor(kBlue);
                        }
                        s.Circle(at.x, at.y, r);
                    };
                    Surface whole = pixel_surface(kW + 2 * kPad, kH + 2 * kPad);
                    draw(whole, {c.x + kPad, c.y + kPad});
                    Surface cut = pixel_surface(kW, kH);
                    draw(cut, c);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            ASSERT_EQ(cut.image().at(x, y), whole.image().at(x + kPad, y + kPad))
                                << x << "," << y;
                    const Rect shown =
                        bounds_of(cut.image(), kBlack).united(bounds_of(cut.image(), kBlue));
                    // Damage must be exactly the box around the visible pixels, not merely large
                    // enough. A circle of radius 1 at (15, -6) puts nothing on the surface.
                    EXPECT_EQ(cut.take_damage(), shown);
                }
}

// Each pixel of a circle against the ring's definition, pixel by pixel: the disc is every
// pixel whose centre lies at d^2 < R^2 + R from the circle's centre (the centre pixel alone
// for radius 0); a one-pixel outline is the disc's pixels with a 4-neighbour outside it, a
// wider one the pixels with R - w/2 <= d < R + w/2, and a solid fill is the disc under the
// outline. Radii up to those of a 4K screen's rings, centres on and off an odd-sized surface.
namespace reference {

bool in_disc(int64_t dx, int64_t dy, int64_t r) {
    return r == 0 ? dx == 0 && dy == 0 : dx * dx + dy * dy < r * r + r;
}

bool in_outline(int64_t dx, int64_t dy, int64_t r, int64_t w) {
    const int64_t d2 = 4 * (dx * dx + dy * dy);
    if (w > 1)
        return d2 < (2 * r + w) * (2 * r + w) && (2 * r <= w || d2 >= (2 * r - w) * (2 * r - w));
    return in_disc(dx, dy, r) && !(in_disc(dx - 1, dy, r) && in_disc(dx + 1, dy, r) &&
                                   in_disc(dx, dy - 1, r) && in_disc(dx, dy + 1, r));
}

} // namespace reference

TEST(SurfaceCircle, EveryPixelIsTheRingsDefinition) {
    constexpr int kW = 1367, kH = 769;
    const Point centres[] = {{683, 384}, {-200, 300}, {1500, 700}, {600, -150}, {50, 900}};
    for (int w : {1, 2, 3})
        for (bool solid : {false, true})
            for (Point c : centres) {
                SCOPED_TRACE(::testing::Message() << "width " << w << " solid " << solid
                                                  << " centre " << c.x << "," << c.y);
                Surface s = pixel_surface(kW, kH);
                s.SetDrawWidth(w);
                if (solid) {
                    s.SetFillStyle(FillStyle::Solid);
                    s.SetFillColor(kBlue);
                }
                const std::vector<int> radii = {0, 1, 2, 3, 6, 37, 118, 299, 460};
                for (int r : radii) s.Circle(c.x, c.y, r, r % 2 ? kRed : kBlack);
                Rect drawn;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        Colour want = kWhite;
                        for (int r : radii) {
                            if (solid && reference::in_disc(x - c.x, y - c.y, r)) want = kBlue;
                            if (reference::in_outline(x - c.x, y - c.y, r, w))
                                want = r % 2 ? kRed : kBlack;
                        }
                        ASSERT_EQ(s.image().at(x, y), want) << x << "," << y;
                        if (want != kWhite) drawn = drawn.united({x, y, 1, 1});
                    }
                EXPECT_EQ(s.take_damage(), drawn);
            }
}

// Circles drawn together, row by row, give the pixels, damage and current position of
// Circle called for each in turn: overlapping rings in several colours, solid and hollow,
// at every pen width, some cut by the edges of an odd-sized surface or wholly outside it.
TEST(SurfaceCircle, CirclesDrawnTogetherAreCircleAfterCircle) {
    // The order matters where circles overlap. The last centre, (15, 15), is about 25 pixels from
    // (18, 40), inside the sixth circle's radius of 30; with solid fill, its green ring would
    // vanish under blue if the sixth were painted later.
    const std::vector<CircleSpec> circles = {
        {20, 12, 9, kRed}, {24, 14, 6, {}},    {20, 12, 0, kGreen}, {3, 30, 11, kBlue},
        {36, -4, 7, {}},   {18, 40, 30, kRed}, {200, 5, 3, {}},     {15, 15, 4, kGreen},
    };
    for (int w : {1, 2, 3})
        for (bool solid : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "width " << w << " solid " << solid);
            auto prepare = [&](Surface& s) {
                s.SetDrawWidth(w);
                if (solid) {
                    s.SetFillStyle(FillStyle::Solid);
                    s.SetFillColor(kBlue);
                }
            };
            Surface one = pixel_surface(37, 29), all = pixel_surface(37, 29);
            prepare(one);
            prepare(all);
            for (const CircleSpec& c : circles) one.Circle(c.x, c.y, c.r, c.colour);
            // Working by rows must still let the later circle win at each pixel, and must end with
            // the current position at the last centre, (15, 15).
            draw_circles(all, circles);
            EXPECT_TRUE(all.image() == one.image());
            EXPECT_EQ(all.take_damage(), one.take_damage());
            EXPECT_EQ(all.CurrentX(), one.CurrentX());
            EXPECT_EQ(all.CurrentY(), one.CurrentY());
        }
}

} // namespace
} // namespace vx::surface_circle
