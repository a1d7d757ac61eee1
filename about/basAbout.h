#pragma once
// Off-screen drawing for the About box's credits: canvases (a drawing surface with its
// rectangle), solid fills, pen lines, gradients and text blocks, each given in pixels or
// in twips. Every pen, brush and font a procedure selects is put back before it returns.
#include "runtime/colour.h"
#include "runtime/surface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vx {

struct RectL {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One off-screen drawing surface; no surface while none exists.
struct CanvasInfo {
    std::optional<Surface> hDC;
    RectL Rect;
    bool exists() const { return hDC.has_value(); }
};

struct TextStyle {
    std::string FontName;
    int32_t Alignment = 1; // 1 left, 2 centre, 3 right
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    uint8_t Size = 8; // whole points
    Colour TextColour = 0;
};

struct RGBParts {
    double Red = 0, Green = 0, Blue = 0;
};

// Twips to pixels in place: integer division by the whole twips per pixel, truncating.
void RectTwipsToPixels(RectL& r);
// A canvas of the rectangle's size, filled with colour.
void CreateCanvas(CanvasInfo& canvas, RectL r, const Surface& reference, Colour colour,
                  bool in_pixels);
void DeleteCanvas(CanvasInfo& canvas);
// Fills x1..x2-1, y1..y2-1 with a solid brush.
void PaintSolidRect(Surface& dc, Colour colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    bool in_pixels);
// One straight segment, its end point excluded.
void DrawPenLine(Surface& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                 int32_t pen_width, bool in_pixels);
// Red, green and blue of a 0x00BBGGRR value; 0, 0, 0 outside -0x00FFFFFF..0x00FFFFFF.
RGBParts SplitRGB(int32_t colour);
// Lines from from_colour to to_colour across height (direction 0, horizontal lines) or
// width (direction 1, vertical lines), step pixels apart and step pixels wide: span/step + 1
// lines, the last in to_colour.
void PaintGradient(Surface& dc, int32_t from_colour, int32_t to_colour, int32_t x, int32_t y,
                   int32_t width, int32_t height, int direction, bool in_pixels, int step);
// Text lines (broken only at CR LF) aligned in the rectangle and clipped to it, over what
// is there.
void DrawTextBlock(Surface& dc, const std::string& text, int32_t top, int32_t left, int32_t height,
                   int32_t width, const TextStyle& style, bool in_pixels);
// The character cell height in pixels of the surface's font.
int32_t GetTextHeight(const Surface& dc);
// Sleeps ms milliseconds, none when negative.
void SleepRemainder(int32_t ms);
// The lines of a text: separators (CR LF) found from its third character on, plus one.
int16_t LineCount(const std::string& text);

} // namespace vx
