/*
 * Paints small pictures with known pixels onto a surface and checks where each source pixel lands.
 * PaintPicture is tested at natural size, stretched, shrunk, mirrored and clipped, with and
 * without a mask. DrawDisabledPicture is tested for the two shifted copies it makes of a picture's
 * shape. The four pixels of the shared test picture differ in colour, so a swapped or mirrored
 * axis shows at once.
 */
#include "runtime/surface.h"
#include "test_surface_util.h"

#include <gtest/gtest.h>

namespace vx::surface_picture {
namespace {

using namespace vx::test;

// 2 x 2: red, green / blue, and a transparent corner.
Picture quad(bool masked) {
    Image img(2, 2);
    img.set(0, 0, kRed);
    img.set(1, 0, kGreen);
    img.set(0, 1, kBlue);
    img.set(1, 1, kBlack);
    if (!masked) return Picture(std::move(img));
    // The mask has one byte per pixel, row by row: 1 shows the pixel, 0 keeps what is behind. Only
    // the black corner at (1,1) is hidden.
    return Picture(std::move(img), {1, 1, 1, 0}, true);
}

TEST(SurfacePaintPicture, NaturalSizeAtTheMappedPoint) {
    Surface s(20, 10);
    s.SetBackColor(kWhite);
    // 45 / 15 = 3 and 30 / 15 = 2. The size stays 2 x 2 pixels because none is given.
    s.PaintPicture(quad(false), 45, 30); // twips: pixel (3, 2)
    EXPECT_EQ(s.image().at(3, 2), kRed);
    EXPECT_EQ(s.image().at(4, 3), kBlack);
    EXPECT_EQ(count(s.image(), kWhite), 200 - 4);
    // The union is the whole 20 x 10 surface, because setting the back colour has already damaged
    // all of it.
    EXPECT_EQ(s.take_damage(), (Rect{3, 2, 2, 2}).united(Rect{0, 0, 20, 10}));
}

TEST(SurfacePaintPicture, MaskKeepsWhatIsBehind) {
    Surface s = pixel_surface(4, 4);
    s.PaintPicture(quad(true), 2, 2);
    EXPECT_EQ(s.image().at(2, 2), kRed);
    EXPECT_EQ(s.image().at(3, 3), kWhite);
    // Stretched, the mask stretches too: its transparent quarter keeps the first picture.
    s.PaintPicture(quad(true), 0, 0, 4.0, 4.0);
    // Each source pixel becomes a 2 x 2 block. The hidden one would cover columns 2..3 and rows
    // 2..3, where the first picture still shows: red at (2,2), green beside it, blue below and its
    // own hidden corner white.
    EXPECT_EQ(picture_of(s.image(), s.image().rect(), kRed),
              (std::vector<std::string>{"##..", "##..", "..#.", "...."}));
    EXPECT_EQ(s.image().at(3, 2), kGreen);
    EXPECT_EQ(s.image().at(2, 3), kBlue);
    EXPECT_EQ(s.image().at(3, 3), kWhite);
}

TEST(SurfacePaintPicture, StretchesAndShrinksNearestNeighbour) {
    Surface s = pixel_surface(12, 12);
    s.PaintPicture(quad(false), 0, 0, 4.0, 6.0);
    EXPECT_EQ(picture_of(s.image(), {0, 0, 4, 6}, kRed),
              (std::vector<std::string>{"##..", "##..", "##..", "....", "....", "...."}));
    EXPECT_EQ(count(s.image(), {0, 3, 2, 3}, kBlue), 6);

    // 3 pixels onto 2: each takes the source pixel under its centre.
    Image strip(3, 1);
    strip.set(0, 0, kRed);
    strip.set(1, 0, kGreen);
    strip.set(2, 0, kBlue);
    Surface t = pixel_surface(4, 1);
    // The centre of target pixel 0 falls at 0.5 * 3 / 2 = 0.75, in source pixel 0, and that of
    // pixel 1 at 2.25, in source pixel 2. Green is skipped.
    t.PaintPicture(Picture(strip), 0, 0, 2.0, 1.0);
    EXPECT_EQ(t.image().at(0, 0), kRed);
    EXPECT_EQ(t.image().at(1, 0), kBlue);
    EXPECT_EQ(t.image().at(2, 0), kWhite);
}

TEST(SurfacePaintPicture, NegativeSizeMirrorsAndEdgesClip) {
    Surface s = pixel_surface(6, 2);
    // A width of -2 from x = 4 covers columns 2..3 with left and right exchanged, so green comes
    // before red.
    s.PaintPicture(quad(false), 4, 0, -2.0, 2.0); // reaches left from x = 4
    EXPECT_EQ(s.image().at(2, 0), kGreen);
    EXPECT_EQ(s.image().at(3, 0), kRed);
    // Only the source pixel (1,1) falls inside the surface, at (0,0), and it is black.
    s.PaintPicture(quad(false), -1, -1);
    EXPECT_EQ(s.image().at(0, 0), kBlack);
    s.PaintPicture(quad(false), 1e9, 0);
    s.PaintPicture(Picture(), 0, 0);
    // The picture far to the right and the empty picture change nothing: 12 pixels less the 4
    // mirrored ones and the 1 clipped one stay white.
    EXPECT_EQ(count(s.image(), kWhite), 12 - 4 - 1);
}

TEST(SurfaceDisabledPicture, EmbossesTheShapeInHighlightAndShadow) {
    // A 4 x 3 icon: a dark bar, a white pixel and a transparent pixel.
    Image img(4, 3, kWhite);
    img.fill_rect({0, 1, 3, 1}, kBlue);
    img.set(3, 0, kRed);
    std::vector<uint8_t> mask(12, 1);
    mask[3] = 0; // the red pixel does not show
    Picture icon(std::move(img), std::move(mask), true);
    Surface s = pixel_surface(8, 6);
    // A grey background is needed to tell the white highlight from the surface itself.
    s.SetBackColor(RGB(192, 192, 192));
    s.DrawDisabledPicture(icon, 2, 2);
    const Colour shadow = RGB(128, 128, 128), light = kWhite, face = RGB(192, 192, 192);
    // The bar is row 1 of the icon, so at (2,2) its shadow lies on row 3, columns 2..4. The
    // highlight is the same shape one pixel further right and down: row 4, columns 3..5.
    EXPECT_EQ(picture_of(s.image(), s.image().rect(), shadow),
              (std::vector<std::string>{"........", "........", "........", "..###...", "........",
                                        "........"}));
    EXPECT_EQ(picture_of(s.image(), s.image().rect(), light),
              (std::vector<std::string>{"........", "........", "........", "........", "...###..",
                                        "........"}));
    // White and transparent pixels are not part of the shape.
    EXPECT_EQ(count(s.image(), face), 48 - 3 - 3);
    EXPECT_EQ(count(s.image(), kRed) + count(s.image(), kBlue), 0);

    // Where the copies overlap the shadow wins.
    Surface b = pixel_surface(4, 4);
    b.SetBackColor(face);
    b.DrawDisabledPicture(Picture(Image(2, 2, kBlack), true), 0, 0);
    EXPECT_EQ(picture_of(b.image(), b.image().rect(), shadow),
              (std::vector<std::string>{"##..", "##..", "....", "...."}));
    // The highlight would cover (1,1) to (2,2), but the shadow takes (1,1), so three pixels are
    // left.
    EXPECT_EQ(picture_of(b.image(), b.image().rect(), light),
              (std::vector<std::string>{"....", "..#.", ".##.", "...."}));
}

} // namespace
} // namespace vx::surface_picture
