// The toolbar's 32 x 32 miniatures, one per pattern, drawn so that each stays recognisable
// at that size (a pattern scaled down to 32 pixels would blur into grey).
#include "assets.h"
#include "runtime/surface.h"

namespace vx::gen {

namespace {

constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Each miniature gets its own black surface in pixel units, so coordinates run from 0 to 31 and a
// fill style set for one picture cannot reach another.
Surface canvas() {
    Surface s(32, 32);
    s.SetScaleMode(ScaleMode::Pixels);
    s.SetBackColor(kBlack);
    return s;
}

Asset grid() {
    Surface s = canvas();
    // Lines fall on 0, 5 and so on up to 30, so the loop misses the last column and row; the two
    // lines after it close the grid there.
    for (int i = 0; i <= 31; i += 5) {
        s.Line(i, 0, i, 31, kWhite);
        s.Line(0, i, 31, i, kWhite);
    }
    s.Line(31, 0, 31, 31, kWhite);
    s.Line(0, 31, 31, 31, kWhite);
    s.Circle(15.5, 15.5, 13, RGB(255, 255, 0));
    return {"mini_geometry", s.image(), {}, false};
}

Asset circles() {
    Surface s = canvas();
    for (int r : {15, 11, 7, 3}) s.Circle(15.5, 15.5, r, kWhite);
    return {"mini_distortion", s.image(), {}, false};
}

Asset split() {
    Surface s = canvas();
    s.Line(0, 0, 31, 31, kWhite, LineKind::Box);
    s.Line(1, 1, 30, 30, kWhite, LineKind::Box);
    s.FillRect({9, 9, 14, 14}, kWhite);
    return {"mini_regulation", s.image(), {}, false};
}

Asset dots() {
    Surface s = canvas();
    // Starts at 2, 7 and so on up to 27 give six dots each way, 36 in all, with 3 black pixels
    // between neighbours.
    for (int y = 2; y < 32; y += 5)
        for (int x = 2; x < 32; x += 5) s.FillRect({x, y, 2, 2}, kWhite);
    return {"mini_convergence", s.image(), {}, false};
}

Asset stripes() {
    Surface s = canvas();
    for (int x = 0; x < 32; x += 2) s.Line(x, 0, x, 31, kWhite);
    return {"mini_resolution", s.image(), {}, false};
}

Asset mesh() {
    Surface s = canvas();
    // Lines on the even columns and rows leave black only where x and y are both odd, a quarter of
    // the pixels.
    for (int i = 0; i < 32; i += 2) {
        s.Line(i, 0, i, 31, kWhite);
        s.Line(0, i, 31, i, kWhite);
    }
    return {"mini_moire", s.image(), {}, false};
}

Asset ramp() {
    Surface s = canvas();
    for (int x = 0; x < 32; ++x) {
        // Multiplying before dividing keeps the full range in integers: x 0 gives 0, 15 gives 123
        // and 31 gives 255.
        const unsigned g = static_cast<unsigned>(x * 255 / 31);
        s.Line(x, 0, x, 31, RGB(g, g, g));
    }
    return {"mini_ramp", s.image(), {}, false};
}

// Below-black, black and above-black bars on black, with a white patch: the PLUGE.
Asset pluge() {
    Surface s = canvas();
    s.FillRect({4, 4, 6, 24}, RGB(0, 0, 0));
    s.FillRect({11, 4, 5, 24}, RGB(24, 24, 24));
    s.FillRect({17, 4, 5, 24}, RGB(48, 48, 48));
    s.FillRect({24, 10, 6, 12}, kWhite);
    // The first bar has the ground's own colour, so this frame, one pixel outside the three bars,
    // is what marks its place.
    s.Line(3, 3, 22, 28, RGB(96, 96, 96), LineKind::Box);
    return {"mini_pluge", s.image(), {}, false};
}

Asset grey_steps() {
    Surface s = canvas();
    for (int i = 0; i < 8; ++i) {
        // The division truncates: i 3 gives 255 - 109 = 146, and i 7 ends exactly on 0.
        const unsigned g = static_cast<unsigned>(255 - i * 255 / 7);
        s.FillRect({i * 4, 0, 4, 32}, RGB(g, g, g));
    }
    return {"mini_greyscale", s.image(), {}, false};
}

Asset bars() {
    Surface s = canvas();
    const Colour c[] = {kWhite,           RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                        RGB(255, 0, 255), RGB(255, 0, 0),   RGB(0, 0, 255),   kBlack};
    for (int i = 0; i < 8; ++i) s.FillRect({i * 4, 0, 4, 32}, c[i]);
    return {"mini_bars", s.image(), {}, false};
}

Asset chart() {
    Surface s = canvas();
    s.SetBackColor(RGB(128, 128, 128));
    for (int i = 0; i < 32; i += 4) {
        s.Line(i, 0, i, 31, RGB(200, 200, 200));
        s.Line(0, i, 31, i, RGB(200, 200, 200));
    }
    // The solid fill makes the circle a black disc that hides the grid under it, so the grid must
    // come before it and the blocks after it.
    s.SetFillStyle(FillStyle::Solid);
    s.SetFillColor(kBlack);
    s.Circle(15.5, 15.5, 11, kWhite);
    const Colour c[] = {RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                        RGB(255, 0, 255), RGB(255, 0, 0),   RGB(0, 0, 255)};
    // Six blocks 3 pixels wide span x 7 to 24, and both rows fit inside the disc of radius 11.
    for (int i = 0; i < 6; ++i) s.FillRect({7 + i * 3, 10, 3, 6}, c[i]);
    for (int i = 0; i < 6; ++i) {
        const unsigned g = static_cast<unsigned>(i * 51);
        s.FillRect({7 + i * 3, 16, 3, 6}, RGB(g, g, g));
    }
    return {"mini_chart", s.image(), {}, false};
}

} // namespace

std::vector<Asset> miniature_assets() {
    return {grid(), circles(), split(),      dots(), stripes(), mesh(),
            ramp(), pluge(),   grey_steps(), bars(), chart()};
}

} // namespace vx::gen
