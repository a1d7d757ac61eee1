// Small pictures: the YES and NO marks, the sub-menu sign and pointer, the window icon and
// the frames it cycles through while the main window is minimised.
#include "assets.h"
#include "runtime/surface.h"

#include <cmath>

namespace vx::gen {

namespace {

constexpr Colour kKey = RGB(255, 0, 255); // drawn where the icon is transparent

Surface canvas(int size) {
    Surface s(size, size);
    s.SetScaleMode(ScaleMode::Pixels);
    s.SetBackColor(kKey);
    return s;
}

Asset icon(const std::string& name, const Surface& s) {
    Asset a{name, s.image(), {}, true};
    a.mask.resize(static_cast<size_t>(s.pixel_width()) * s.pixel_height());
    for (int y = 0; y < s.pixel_height(); ++y)
        for (int x = 0; x < s.pixel_width(); ++x)
            a.mask[static_cast<size_t>(y) * s.pixel_width() + x] = s.image().at(x, y) != kKey;
    return a;
}

void thick(Surface& s, int x1, int y1, int x2, int y2, Colour c, int width) {
    s.SetDrawWidth(width);
    s.Line(x1, y1, x2, y2, c);
    s.SetDrawWidth(1);
}

Asset tick16() {
    Surface s = canvas(16);
    thick(s, 2, 8, 6, 12, RGB(0, 96, 0), 3);
    thick(s, 6, 12, 13, 3, RGB(0, 96, 0), 3);
    thick(s, 2, 8, 6, 12, RGB(0, 255, 0), 2);
    thick(s, 6, 12, 13, 3, RGB(0, 255, 0), 2);
    return icon("tick16", s);
}

Asset cross16() {
    Surface s = canvas(16);
    thick(s, 3, 3, 12, 12, RGB(128, 0, 0), 3);
    thick(s, 12, 3, 3, 12, RGB(128, 0, 0), 3);
    thick(s, 3, 3, 12, 12, RGB(255, 0, 0), 2);
    thick(s, 12, 3, 3, 12, RGB(255, 0, 0), 2);
    return icon("cross16", s);
}

// A yellow diamond road sign with a black arrow pointing right: "more to the right".
Asset diamond32() {
    Surface s = canvas(32);
    for (int y = 0; y < 32; ++y) {
        const int half = 15 - std::abs(y - 15);
        if (half < 0) continue;
        s.Line(15 - half, y, 16 + half, y, RGB(0, 0, 0));
        if (half >= 2) s.Line(15 - half + 2, y, 16 + half - 2, y, RGB(255, 255, 0));
    }
    thick(s, 9, 16, 21, 16, RGB(0, 0, 0), 3);
    for (int i = 0; i < 6; ++i) s.Line(21 - i, 16 - i, 21 - i, 16 + i, RGB(0, 0, 0));
    return icon("diamond32", s);
}

// The pointer over the sub-menus: a yellow arrow with a black rim, hot spot at its tip.
Asset pointer32() {
    Surface s = canvas(32);
    for (int y = 0; y < 17; ++y) s.Line(0, y, y * 11 / 16, y, RGB(0, 0, 0));
    for (int y = 2; y < 15; ++y) s.Line(1, y, (y - 1) * 11 / 16 - 1, y, RGB(255, 255, 0));
    thick(s, 5, 14, 9, 22, RGB(0, 0, 0), 3);
    return icon("pointer_submenu", s);
}

// The "Sound" entry: a loudspeaker sending out two sound waves.
Asset sound32() {
    Surface s = canvas(32);
    s.FillRect({4, 11, 7, 10}, RGB(0, 0, 0));
    for (int x = 0; x < 9; ++x) s.Line(11 + x, 11 - x, 11 + x, 20 + x, RGB(0, 0, 0));
    s.FillRect({5, 12, 5, 8}, RGB(128, 128, 128));
    for (int x = 0; x < 7; ++x) s.Line(11 + x, 12 - x, 11 + x, 19 + x, RGB(128, 128, 128));
    for (int r : {6, 10}) {
        const int cx = 21, cy = 15;
        for (int dy = -r; dy <= r; ++dy) {
            const int dx = static_cast<int>(std::lround(std::sqrt(double(r * r - dy * dy))));
            if (dx * 2 >= r) s.PSet(cx + dx, cy + dy, RGB(0, 0, 160));
        }
    }
    return icon("sound32", s);
}

// The pointer over "Music": a white arrow pointing up with a black outline, tip at the top
// centre.
Asset pointer_uparrow() {
    Surface s = canvas(32);
    for (int y = 0; y < 14; ++y) s.Line(15 - y, y, 16 + y, y, RGB(0, 0, 0));
    s.FillRect({10, 14, 12, 17}, RGB(0, 0, 0));
    for (int y = 2; y < 13; ++y) s.Line(16 - y, y, 15 + y, y, RGB(255, 255, 255));
    s.FillRect({11, 13, 10, 17}, RGB(255, 255, 255));
    Asset a = icon("pointer_uparrow", s);
    a.hotspot = {15, 0};
    return a;
}

// A monitor showing one of three patterns: the frames of the minimised-window animation.
Asset monitor(int size, int frame) {
    Surface s = canvas(size);
    const int m = size / 16; // 1 at 16 px, 2 at 32 px
    s.FillRect({0, 0, size, size - 3 * m}, RGB(192, 192, 192));
    s.FillRect({m, m, size - 2 * m, size - 5 * m}, RGB(0, 0, 0));
    s.FillRect({size / 2 - 2 * m, size - 3 * m, 4 * m, m}, RGB(128, 128, 128));
    s.FillRect({size / 4, size - 2 * m, size / 2, 2 * m}, RGB(128, 128, 128));
    const Rect screen{2 * m, 2 * m, size - 4 * m, size - 7 * m};
    if (frame == 0) {
        for (int x = screen.x; x < screen.right(); x += 3 * m)
            s.Line(x, screen.y, x, screen.bottom() - 1, RGB(255, 255, 255));
        for (int y = screen.y; y < screen.bottom(); y += 3 * m)
            s.Line(screen.x, y, screen.right() - 1, y, RGB(255, 255, 255));
    } else if (frame == 1) {
        const Colour bars[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255),
                               RGB(0, 255, 0),     RGB(255, 0, 255), RGB(255, 0, 0),
                               RGB(0, 0, 255)};
        for (int i = 0; i < screen.width; ++i)
            s.Line(screen.x + i, screen.y, screen.x + i, screen.bottom() - 1,
                   bars[i * 7 / screen.width]);
    } else {
        for (int i = 0; i < screen.width; ++i) {
            const unsigned b = static_cast<unsigned>(i * 255 / (screen.width - 1));
            s.Line(screen.x + i, screen.y, screen.x + i, screen.bottom() - 1, RGB(0, 0, b));
        }
        s.Circle(screen.x + screen.width / 2, screen.y + screen.height / 2, screen.height / 2 - 1,
                 RGB(255, 255, 0));
    }
    return icon("icon" + std::to_string(size) + "_" + std::to_string(frame), s);
}

} // namespace

// The program's icon for the desktop's menus, at the hicolor theme's usual sizes: the
// colour-bar monitor of the window icon, drawn afresh at each size rather than scaled.
std::vector<Asset> desktop_icons() {
    std::vector<Asset> out;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) out.push_back(monitor(size, 1));
    return out;
}

std::vector<Asset> icon_assets() {
    std::vector<Asset> out{tick16(),    cross16(), diamond32(),
                           pointer32(), sound32(), pointer_uparrow()};
    for (int size : {16, 32})
        for (int frame = 0; frame < 3; ++frame) out.push_back(monitor(size, frame));
    return out;
}

} // namespace vx::gen
