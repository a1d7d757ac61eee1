// A lightweight control's look, kept as spans, lays exactly the pixels its definition gives:
// those a drawing on black and one on white agree on, over whatever lies behind, inside the
// clip.
#include "runtime/controls/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::sprite_test {
namespace {

// The definition, pixel by pixel, over a copy of behind.
Image expected(const Image& behind, Point origin, Rect clip, Size size,
               const Sprite::Painter& paint) {
    auto drawn = [&](Colour back) {
        Surface s;
        s.SetBackColor(back);
        s.resize(size.width, size.height);
        s.SetScaleMode(ScaleMode::Pixels);
        paint(s);
        return s.image();
    };
    const Image dark = drawn(RGB(0, 0, 0)), light = drawn(RGB(255, 255, 255));
    Image out = behind;
    const Rect area =
        clip.intersected(out.rect()).intersected({origin.x, origin.y, size.width, size.height});
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            const Pixel d = dark.row(y - origin.y)[x - origin.x];
            if (d == light.row(y - origin.y)[x - origin.x]) out.row(y)[x] = d;
        }
    return out;
}

// A background of every colour, so that a pixel let through shows.
Image behind(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.row(y)[x] = static_cast<Pixel>((x * 7919 + y * 104729) & 0xFFFFFF);
    return img;
}

TEST(Sprite, LaysWhatBothDrawingsAgreeOnInsideTheClip) {
    struct Case {
        std::string name;
        Size size;
        Sprite::Painter paint;
    };
    const Case cases[] = {
        // A frame's look: a fill, an outline, a caption over a gap, a see-through corner.
        {"frame",
         {97, 41},
         [](Surface& s) {
             s.FillRect({0, 0, 97, 41}, RGB(192, 192, 192));
             s.FillRect({0, 0, 6, 6}, s.BackColor());
             s.Line(2, 8, 94, 38, RGB(128, 128, 128), LineKind::Box);
             s.SetFont(FontSpec{"MS Sans Serif", 8.25});
             s.SetCurrentX(10);
             s.SetCurrentY(1);
             s.SetForeColor(RGB(0, 0, 0));
             s.Print("Modes");
         }},
        // Text alone on a see-through ground.
        {"caption",
         {60, 20},
         [](Surface& s) {
             s.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
             s.SetFontTransparent(true);
             s.SetForeColor(RGB(0, 0, 255));
             s.Print("Abc");
         }},
        // Runs of every length around the one kept as a fill, side by side and colour by
        // colour, with see-through pixels between some of them.
        {"runs",
         {40, 6},
         [](Surface& s) {
             int x = 0;
             for (int length : {1, 2, 3, 4, 5, 3, 1, 4, 2}) {
                 const Colour c = RGB(length * 40, 255 - length * 20, x * 3);
                 s.FillRect({x, 0, length, 6}, c);
                 x += length + (length % 2);
             }
             s.PSet(39, 5, RGB(1, 2, 3));
         }},
        // Nothing but see-through.
        {"empty", {8, 8}, [](Surface&) {}},
    };
    const Image back = behind(120, 60);
    for (const Case& c : cases) {
        Sprite sprite;
        // Whole, cut by the target's edges, and cut by clips that end inside spans.
        const std::vector<std::pair<Point, Rect>> placements = {
            {{5, 5}, back.rect()},   {{-7, -3}, back.rect()},  {{100, 45}, back.rect()},
            {{5, 5}, {8, 6, 21, 3}}, {{5, 5}, {13, 0, 1, 60}},
        };
        for (const auto& [origin, clip] : placements) {
            SCOPED_TRACE(c.name + " at " + std::to_string(origin.x) + "," +
                         std::to_string(origin.y) + " clipped to x " + std::to_string(clip.x) +
                         " w " + std::to_string(clip.width));
            Image got = back;
            sprite.render(got, origin, clip, c.size, c.paint);
            const Image want = expected(back, origin, clip, c.size, c.paint);
            int wrong = 0;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) wrong += got.row(y)[x] != want.row(y)[x];
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(Sprite, ANewSizeOrAnInvalidationDrawsAfresh) {
    int paints = 0;
    Colour colour = RGB(255, 0, 0);
    const Sprite::Painter paint = [&](Surface& s) {
        ++paints;
        s.FillRect({0, 0, 10, 10}, colour);
    };
    Sprite sprite;
    Image target(20, 20);
    sprite.render(target, {0, 0}, target.rect(), {10, 10}, paint);
    sprite.render(target, {0, 0}, target.rect(), {10, 10}, paint);
    EXPECT_EQ(paints, 2) << "drawn once, on black and on white";
    colour = RGB(0, 255, 0);
    sprite.invalidate();
    sprite.render(target, {0, 0}, target.rect(), {10, 10}, paint);
    EXPECT_EQ(target.row(9)[9], to_pixel(RGB(0, 255, 0)));
    sprite.render(target, {0, 0}, target.rect(), {12, 12}, paint);
    EXPECT_EQ(paints, 6);
    EXPECT_EQ(target.row(11)[11], 0u) << "the new size's see-through part";
}

} // namespace
} // namespace vx::sprite_test
