// The splash artwork, 416 x 188: the program's name over a crosshatch-and-circle motif and a
// strip of colour bars, on the splash's dark blue.
#include "assets.h"
#include "runtime/surface.h"

namespace vx::gen {

namespace {

constexpr Colour kBackground = RGB(17, 5, 175);

void motif(Surface& s) {
    // A small geometry grid with its circle, as on the first pattern.
    const int x0 = 300, y0 = 14, cell = 12, cols = 8, rows = 8;
    s.FillRect({x0, y0, cols * cell + 1, rows * cell + 1}, RGB(0, 0, 0));
    for (int i = 0; i <= cols; ++i)
        s.Line(x0 + i * cell, y0, x0 + i * cell, y0 + rows * cell, RGB(255, 255, 255));
    for (int j = 0; j <= rows; ++j)
        s.Line(x0, y0 + j * cell, x0 + cols * cell, y0 + j * cell, RGB(255, 255, 255));
    s.Circle(x0 + cols * cell / 2, y0 + rows * cell / 2, rows * cell / 2 - 1, RGB(255, 255, 0));
}

void colour_bars(Surface& s) {
    const Colour bars[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                           RGB(255, 0, 255),   RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 0, 0)};
    const int x0 = 24, y0 = 136, w = 46, h = 22;
    for (int i = 0; i < 8; ++i) s.FillRect({x0 + i * w, y0, w, h}, bars[i]);
    // Grey steps under the bars, for the eye that judges greyscale.
    for (int i = 0; i < 8; ++i) {
        const unsigned g = static_cast<unsigned>(255 - i * 255 / 7);
        s.FillRect({x0 + i * w, y0 + h, w, 6}, RGB(g, g, g));
    }
}

void title(Surface& s) {
    FontSpec big{"Comic Sans MS", 30, true};
    s.SetFont(big);
    Rect shadow{26, 30, 300, 60};
    s.SetTextColour(RGB(0, 0, 0));
    s.DrawText("VEXILUNE", shadow, dt::Left | dt::SingleLine | dt::NoPrefix);
    Rect text{24, 28, 300, 60};
    s.SetTextColour(RGB(255, 255, 255));
    s.DrawText("VEXILUNE", text, dt::Left | dt::SingleLine | dt::NoPrefix);

    s.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
    Rect sub{26, 82, 270, 20};
    s.SetTextColour(RGB(255, 255, 0));
    s.DrawText("Monitor Test Pattern Generator", sub, dt::Left | dt::SingleLine | dt::NoPrefix);
    s.SetFont(FontSpec{"MS Sans Serif", 8.25, false});
    Rect line{26, 104, 270, 20};
    s.SetTextColour(RGB(192, 192, 255));
    s.DrawText("Geometry, convergence, focus, colour and more", line,
               dt::Left | dt::SingleLine | dt::NoPrefix);
}

} // namespace

std::vector<Asset> splash_assets() {
    Surface s(416, 188);
    s.SetScaleMode(ScaleMode::Pixels);
    s.SetBackColor(kBackground);
    motif(s);
    colour_bars(s);
    title(s);
    return {{"splash", s.image(), {}, false}};
}

} // namespace vx::gen
