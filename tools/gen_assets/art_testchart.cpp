// The general-purpose test chart, 809 x 609: a white grid on mid grey inside a white frame,
// coloured columns at both sides, and a large circle holding colour blocks, a black and
// light-grey row, six colour bars, a black band with the centre line, four gratings, the
// centre cross, six grey steps, a caption box and a yellow band. Every region sits at fixed
// pixel ranges, so the chart is drawn pixel by pixel rather than with scaled shapes; only
// the caption goes through the text renderer (aliased: it adds no colours).
#include "assets.h"
#include "runtime/surface.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vx::gen {

namespace {

constexpr int kWidth = 809, kHeight = 609;

constexpr Colour grey(unsigned level) {
    return RGB(level, level, level);
}
constexpr Colour kChartWhite = grey(255), kChartBlack = grey(0), kMid = grey(132),
                 kLight = grey(206);
constexpr Colour kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0),
                 kRed = RGB(255, 0, 0);

// Grid lines: first pixel and width. The frame and the side columns fix where each one
// must end; the middle column is the wide one.
struct Line {
    int at, width;
};
constexpr std::array<Line, 16> kVertical{{{50, 2},
                                          {96, 2},
                                          {143, 2},
                                          {189, 2},
                                          {236, 2},
                                          {282, 2},
                                          {329, 2},
                                          {375, 2},
                                          {433, 2},
                                          {479, 2},
                                          {525, 2},
                                          {572, 2},
                                          {618, 2},
                                          {665, 2},
                                          {712, 2},
                                          {757, 2}}};
constexpr std::array<Line, 12> kHorizontal{{{48, 3},
                                            {96, 2},
                                            {140, 2},
                                            {186, 2},
                                            {233, 2},
                                            {278, 2},
                                            {327, 2},
                                            {373, 2},
                                            {418, 2},
                                            {464, 3},
                                            {510, 2},
                                            {556, 2}}};
constexpr int kFrame = 5;

bool on_line(const Line* lines, size_t n, int v) {
    return std::any_of(lines, lines + n, [v](Line l) { return v >= l.at && v < l.at + l.width; });
}

bool on_grid(int x, int y) {
    if (x < kFrame || y < kFrame || x >= kWidth - kFrame || y >= kHeight - kFrame) return true;
    return on_line(kVertical.data(), kVertical.size(), x) ||
           on_line(kHorizontal.data(), kHorizontal.size(), y);
}

// The side columns over the grid (y 51 to 555); nullopt where the grid shows.
std::optional<Colour> side_column(int x, int y) {
    if (y < 51 || y > 555) return std::nullopt;
    const bool upper = y <= 302;
    if (x >= 52 && x <= 95) return upper ? kBlue : kGreen;
    if (x >= 714 && x <= 756) return upper ? kYellow : kRed;
    const bool top = y <= 139, bottom = y >= 467;
    if (x >= 98 && x <= 142 && (top || bottom)) return top ? kYellow : kRed;
    if (x >= 667 && x <= 711 && (top || bottom)) return top ? kBlue : kGreen;
    return std::nullopt;
}

// The circle spans x 119-689 and y 25-580: semi-axes 285.5 and 278 about (404, 302.5),
// tested at pixel centres. Its outline is the 2 pixels between it and the inner ellipse.
bool in_ellipse(int x, int y, double shrink) {
    const double dx = (x - 404.0) / (285.5 - shrink), dy = (y - 302.5) / (278.0 - shrink);
    return dx * dx + dy * dy <= 1.0;
}

// Picks by the last range whose first pixel is at or before x.
template <size_t N>
Colour by_x(int x, const std::array<int, N>& starts, const std::array<Colour, N>& colours) {
    size_t i = 0;
    while (i + 1 < N && x >= starts[i + 1]) ++i;
    return colours[i];
}

// Vertical black-and-white gratings, coarse to fine, each starting with its white lines.
Colour grating(int x) {
    struct Grating {
        int from, period, white;
    };
    constexpr std::array<Grating, 4> gratings{
        {{119, 16, 6}, {238, 10, 3}, {401, 5, 2}, {573, 2, 1}}};
    size_t i = 0;
    while (i + 1 < gratings.size() && x >= gratings[i + 1].from) ++i;
    const Grating& g = gratings[i];
    return (x - g.from) % g.period < g.white ? kChartWhite : kChartBlack;
}

// The bands inside the circle, top to bottom, before the centre cross goes over them.
Colour band(int x, int y) {
    if (y <= 76) return kChartWhite;
    if (y <= 141) return by_x<3>(x, {0, 327, 482}, {kRed, kGreen, RGB(16, 0, 255)});
    if (y <= 189) {
        // 53-pixel blocks, light grey on the centre block (x 378-430).
        const int block = (x - 378 + 53 * 8) / 53;
        return block % 2 == 0 ? kLight : kChartBlack;
    }
    if (y <= 278)
        return by_x<6>(x, {0, 213, 306, 405, 502, 597},
                       {RGB(206, 206, 0), RGB(0, 206, 206), RGB(0, 206, 0), RGB(206, 0, 206),
                        RGB(206, 0, 0), RGB(0, 0, 206)});
    if (y <= 326) return on_grid(x, y) ? kChartWhite : kChartBlack;
    if (y <= 417) return grating(x);
    if (y <= 466)
        return by_x<6>(x, {0, 213, 306, 406, 503, 596},
                       {kChartBlack, grey(90), kMid, grey(148), kLight, kChartWhite});
    if (y <= 511) return kChartWhite;
    return x >= 375 && x <= 433 ? RGB(206, 0, 0) : RGB(206, 206, 0);
}

// The centre cross over bands 4 to 6: a white-edged black rectangle split by a white bar;
// nullopt outside it.
std::optional<Colour> centre_cross(int x, int y) {
    if (x >= 401 && x <= 410 && y >= 233 && y <= 378) return kChartWhite;
    if (x < 378 || x > 431 || y < 235 || y > 377) return std::nullopt;
    const bool edge = x == 378 || x == 431 || y == 235 || y == 377;
    return edge ? kChartWhite : kChartBlack;
}

Colour chart_pixel(int x, int y) {
    if (in_ellipse(x, y, 0)) {
        if (!in_ellipse(x, y, 2)) return kChartWhite;
        if (y >= 302 && y <= 303) return kChartWhite; // the centre line, across the whole circle
        if (auto c = centre_cross(x, y)) return *c;
        return band(x, y);
    }
    if (auto c = side_column(x, y)) return *c;
    return on_grid(x, y) ? kChartWhite : kMid;
}

constexpr Rect kCaptionBox{258, 471, 291, 37}; // x 258-548 inside the white band

void caption(Surface& s) {
    s.FillRect(kCaptionBox, kChartBlack);
    s.SetFont(FontSpec{"MS Sans Serif", 12, true});
    s.SetTextColour(kChartWhite);
    Rect r = kCaptionBox;
    s.DrawText("VEXILUNE TEST CHART", r, dt::Center | dt::VCenter | dt::SingleLine | dt::NoPrefix);
}

} // namespace

std::vector<Asset> testchart_assets() {
    Surface s(kWidth, kHeight);
    s.SetScaleMode(ScaleMode::Pixels);
    Image& image = s.image();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) image.set(x, y, chart_pixel(x, y));
    caption(s);
    Asset a{"testchart", s.image(), {}, false};
    a.palette = true;
    return {a};
}

} // namespace vx::gen
