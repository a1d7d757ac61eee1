// Off-screen drawing for the About box's credits.
#include "about/basAbout.h"

#include "runtime/application.h"
#include "runtime/font.h"
#include "runtime/rounding.h"

#include <algorithm>

namespace vx {

namespace {

constexpr int kPixelsPerInch = 96;

int32_t twips_per_pixel_x() {
    return CLng(Application::TwipsPerPixelX());
}
int32_t twips_per_pixel_y() {
    return CLng(Application::TwipsPerPixelY());
}
// Divides by the unrounded twips per pixel and rounds the quotient, unlike RectTwipsToPixels,
// which truncates: at 15 twips per pixel, 100 twips give 7 pixels here and 6 there.
int32_t to_px_x(int32_t twips) {
    return CLng(twips / Application::TwipsPerPixelX());
}
int32_t to_px_y(int32_t twips) {
    return CLng(twips / Application::TwipsPerPixelY());
}

// The classic 1-based InStr: where sub starts at or after start, 0 when nowhere.
size_t InStr(size_t start, const std::string& text, const std::string& sub) {
    // Refuses start 0 before start - 1 could wrap round. One past the end is allowed and finds no
    // non-empty text.
    if (start < 1 || start > text.size() + 1) return 0;
    const size_t at = text.find(sub, start - 1);
    return at == std::string::npos ? 0 : at + 1;
}

// Negative parts from SplitRGB and sums of float steps can stray outside the range, which must not
// reach the cast to unsigned.
float clamp_channel(float v) {
    return std::clamp(v, 0.0f, 255.0f);
}

} // namespace

void RectTwipsToPixels(RectL& r) {
    const int32_t tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
    r.Left /= tx;
    r.Right /= tx;
    r.Top /= ty;
    r.Bottom /= ty;
}

void CreateCanvas(CanvasInfo& canvas, RectL r, const Surface& reference, Colour colour,
                  bool in_pixels) {
    // r is a copy, so the caller's rectangle keeps its units while canvas.Rect holds pixels.
    if (!in_pixels) RectTwipsToPixels(r);
    canvas.Rect = r;
    // A compatible bitmap: the reference's pixel format is the only one there is.
    (void)reference;
    // emplace destroys a surface the canvas already held. A reversed rectangle gives size 0, not a
    // negative one.
    canvas.hDC.emplace(std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top));
    canvas.hDC->SetFontTransparent(false);
    canvas.hDC->SetBackColor(colour);
    // The surface has its own origin, so the fill starts at 0, 0 wherever r lies.
    PaintSolidRect(*canvas.hDC, colour, 0, 0, r.Right - r.Left, r.Bottom - r.Top, true);
}

void DeleteCanvas(CanvasInfo& canvas) {
    canvas.hDC.reset();
}

void PaintSolidRect(Surface& dc, Colour colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    bool in_pixels) {
    if (!in_pixels) {
        x1 = to_px_x(x1);
        x2 = to_px_x(x2);
        y1 = to_px_y(y1);
        y2 = to_px_y(y2);
    }
    const Brush old = dc.SelectBrush({colour, false});
    dc.PatBlt({x1, y1, x2 - x1, y2 - y1});
    dc.SelectBrush(old);
}

void DrawPenLine(Surface& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                 int32_t pen_width, bool in_pixels) {
    if (!in_pixels) {
        x1 = to_px_x(x1);
        x2 = to_px_x(x2);
        y1 = to_px_y(y1);
        y2 = to_px_y(y2);
    }
    // pen_width is not converted with the coordinates: it goes to the pen as given, even when they
    // are in twips.
    const Pen old = dc.SelectPen({colour, pen_width, false});
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectPen(old);
}

RGBParts SplitRGB(int32_t colour) {
    if (colour < -0x00FFFFFF || colour > 0x00FFFFFF) return {};
    // 0x00FF8040 gives 255 for blue, 128 for green and the remaining 64 for red. Division
    // truncates towards zero, so -1 gives blue 0, green 0 and red -1, which PaintGradient clamps
    // to 0.
    const int32_t blue = colour / 65536;
    const int32_t green = (colour - blue * 65536) / 256;
    const int32_t red = colour - blue * 65536 - green * 256;
    return {static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue)};
}

void PaintGradient(Surface& dc, int32_t from_colour, int32_t to_colour, int32_t x, int32_t y,
                   int32_t width, int32_t height, int direction, bool in_pixels, int step) {
    const RGBParts from = SplitRGB(from_colour), to = SplitRGB(to_colour);
    if (!in_pixels) {
        x = to_px_x(x);
        width = to_px_x(width);
        y = to_px_y(y);
        height = to_px_y(height);
    }
    const int32_t span = direction == 0 ? height : width;
    // The low byte alone counts: 256 becomes 0 and draws nothing, 257 becomes 1.
    const int s = step & 0xFF;
    // A zero step would never get anywhere, and a span of none has no colours to spread.
    if (s == 0 || span <= 0) return;
    const float fs = static_cast<float>(s), fspan = static_cast<float>(span);
    // The change per line, not per pixel: red 0 to 200 over a span of 10 with step 4 gives 80.
    const float dr = fs * static_cast<float>(to.Red - from.Red) / fspan;
    const float dg = fs * static_cast<float>(to.Green - from.Green) / fspan;
    const float db = fs * static_cast<float>(to.Blue - from.Blue) / fspan;
    float r = static_cast<float>(from.Red), g = static_cast<float>(from.Green),
          b = static_cast<float>(from.Blue);
    // k = span is included, so with step 1 the last line lies at y + height or x + width. With
    // span 10 and step 4 the lines fall at 0, 4 and 8, and the red above ends at 160.
    for (int32_t k = 0; k <= span; k += s) {
        r = clamp_channel(r);
        g = clamp_channel(g);
        b = clamp_channel(b);
        const Colour c = RGB(static_cast<unsigned>(CLng(r)), static_cast<unsigned>(CLng(g)),
                             static_cast<unsigned>(CLng(b)));
        if (direction == 0)
            DrawPenLine(dc, x, y + k, x + width, y + k, c, s, true);
        else
            DrawPenLine(dc, x + k, y, x + k, y + height, c, s, true);
        r += dr;
        g += dg;
        b += db;
    }
}

void DrawTextBlock(Surface& dc, const std::string& text, int32_t top, int32_t left, int32_t height,
                   int32_t width, const TextStyle& style, bool in_pixels) {
    RectL r{left, top, left + width, top + height};
    if (!in_pixels) RectTwipsToPixels(r);
    // A character height in pixels, asked of the font in points at the device's resolution.
    const int32_t pixels = CLng(kPixelsPerInch * static_cast<double>(style.Size) / 72);
    FontSpec font;
    font.name = style.FontName;
    font.size = pixels * 72.0 / kPixelsPerInch;
    font.bold = style.Bold;
    font.italic = style.Italic;
    font.underline = style.Underline;
    font.strikethrough = style.Strikethrough;
    const unsigned align = style.Alignment == 2   ? dt::Center
                           : style.Alignment == 3 ? dt::Right
                                                  : dt::Left;
    const FontSpec old_font = dc.Font();
    dc.SetFont(font);
    // Transparency and text colour stay set on dc afterwards; the font is put back.
    dc.SetFontTransparent(true);
    dc.SetTextColour(style.TextColour);
    Rect box{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    dc.DrawText(text, box, align);
    dc.SetFont(old_font);
}

int32_t GetTextHeight(const Surface& dc) {
    return font_for(dc.Font()).line_height();
}

void SleepRemainder(int32_t ms) {
    Application::current().platform().sleep_ms(std::max(0, ms));
}

int16_t LineCount(const std::string& text) {
    static const std::string kCrLf = "\r\n";
    int16_t lines = 0;
    size_t pos = 1;
    for (;;) {
        // Searching from pos + 2 steps over the separator just found, so blank lines count too.
        // The final miss counts the last line: "ab", CR LF, "cd" is found at 3, then missed from
        // 5, giving 2. An empty text gives 1.
        const size_t found = InStr(pos + 2, text, kCrLf);
        if (found != pos && lines < INT16_MAX) ++lines;
        pos = found;
        if (found == 0) break;
    }
    return lines;
}

} // namespace vx
