#pragma once
// A drawing surface: a pixel image with the classic drawing state (scale, pen width,
// colours, fill style, font, current position). Forms, picture boxes and every control
// that paints itself draw through one of these. Nothing is anti-aliased: a one-pixel line
// is exactly one pixel, and the same calls always give the same pixels.
#include "colour.h"
#include "drawn_area.h"
#include "font.h"
#include "geometry.h"
#include "image.h"
#include "packed_image.h"
#include "picture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

constexpr int kTwipsPerPixel = 15; // 96 dpi

enum class ScaleMode {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Characters = 4, // 120 twips wide, 240 high
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7,
    Himetric = 8,
};
enum class FillStyle { Solid = 0, Transparent = 1 };
enum class LineKind { Line, Box, BoxFill }; // Line, Line B, Line BF

// Text drawing flags, the classic values.
namespace dt {
constexpr unsigned Left = 0, Center = 1, Right = 2, VCenter = 4, Bottom = 8, WordBreak = 0x10,
                   SingleLine = 0x20, ExpandTabs = 0x40, NoClip = 0x100, CalcRect = 0x400,
                   NoPrefix = 0x800;
}

struct Pen {
    Colour colour = 0;
    int width = 1;
    bool null = false;
};
struct Brush {
    Colour colour = 0;
    bool hollow = true;
};

enum class RasterOp { Copy, And, Or, Xor, PatCopy };

struct CircleSpec;

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);
    virtual ~Surface() = default;
    Surface(const Surface&) = default;
    Surface& operator=(const Surface&) = default;

    // --- the image ----------------------------------------------------------------------
    // Writing through this reference counts as drawing: the next Cls clears for real.
    Image& image() {
        cleared_to_.reset();
        return pixels();
    }
    const Image& image() const { return pixels(); }
    int pixel_width() const { return packed_ ? packed_->width() : image_.width(); }
    int pixel_height() const { return packed_ ? packed_->height() : image_.height(); }
    // Keeps what fits, fills new pixels with BackColor; the user scale keeps its units.
    void resize(int width, int height);
    // Pixels changed since the last call, as one bounding rectangle (empty when none).
    Rect take_damage();
    void add_damage(Rect r);

    // --- where the pixels live (the runtime's business; drawing never sees it) -------------
    // Packs the pixels while nobody sees them (see PackedImage); the next drawing or reading
    // unpacks them.
    void pack_pixels();
    // Moves what the surface shows into view (memory of the same size that the caller keeps
    // alive: a window's own buffer) and draws there from now on, until the surface is packed
    // or resized.
    void move_pixels_into(Image view);
    // Lets the pixels go (the form is unloading): drawing after this starts from a surface
    // of the back colour.
    void drop_pixels();
    bool pixels_live_at(const Pixel* p) const { return p && !packed_ && image_.data() == p; }
    // The one colour of every pixel of r, where the surface knows it without reading them
    // (nothing was drawn there since the last Cls).
    std::optional<Colour> known_colour(Rect r) const;

    // --- scale --------------------------------------------------------------------------
    vx::ScaleMode ScaleMode() const { return scale_mode_; }
    void SetScaleMode(vx::ScaleMode m);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Setting any of these switches to a user scale, keeping the other values.
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // Scale (x1,y1)-(x2,y2): (x1,y1) at the top left, (x2,y2) at the bottom right.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale(); // back to twips
    // Converts a width (ScaleX) or height (ScaleY) between modes; User means this surface's
    // own scale.
    double ScaleX(double v, vx::ScaleMode from, vx::ScaleMode to) const;
    double ScaleY(double v, vx::ScaleMode from, vx::ScaleMode to) const;

    // The one mapping from user units to pixels: real pixel coordinates, and the pixel a
    // coordinate falls on (rounded to the nearest, halves to even).
    double to_px_x(double ux) const;
    double to_px_y(double uy) const;
    int px_x(double ux) const;
    int px_y(double uy) const;
    double from_px_x(double px) const;
    double from_px_y(double py) const;

    // --- drawing state ------------------------------------------------------------------
    Colour ForeColor() const { return fore_; }
    // The classic runtime keeps the device's text colour in step with ForeColor.
    void SetForeColor(Colour c) { fore_ = text_colour_ = c; }
    Colour BackColor() const { return back_; }
    // As in the classic runtime, a new back colour clears the surface.
    void SetBackColor(Colour c);
    Colour FillColor() const { return fill_; }
    void SetFillColor(Colour c) { fill_ = c; }
    vx::FillStyle FillStyle() const { return fill_style_; }
    void SetFillStyle(vx::FillStyle s) { fill_style_ = s; }
    int DrawWidth() const { return draw_width_; }
    void SetDrawWidth(int w); // at least 1
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f) { font_ = f; }
    bool FontTransparent() const { return font_transparent_; }
    void SetFontTransparent(bool t) { font_transparent_ = t; }
    double CurrentX() const { return current_x_; }
    double CurrentY() const { return current_y_; }
    void SetCurrentX(double v) { current_x_ = v; }
    void SetCurrentY(double v) { current_y_ = v; }

    // --- classic operations (user units) ------------------------------------------------
    // Clears to BackColor, current position to (ScaleLeft, ScaleTop). A form keeps its
    // Picture: it is painted again over the cleared image.
    virtual void Cls();
    // Cls for a caller about to write every pixel itself: the same damage and current
    // position, without the fill that would only be overwritten (nor a form's Picture).
    void clear_without_fill();
    // Both end points are drawn; with DrawWidth w each point is a w x w square centred on
    // it (offset -(w/2)). Box draws the outline (over FillColor inside when FillStyle is
    // Solid), BoxFill fills with the line's colour. The current position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {},
              LineKind kind = LineKind::Line);
    void PSet(double x, double y, std::optional<Colour> colour = {});
    // One line (or box) of draw_lines.
    struct LineSpec {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Colour colour = 0;
        LineKind kind = LineKind::Line;
    };
    // The same pixels as Line for each in turn. Horizontal and vertical lines and filled
    // boxes are filled together, row by row or band by band of rows: a run of narrow
    // vertical lines or tall boxes walks down the image once, not once each, and one that the
    // next covers is not drawn at all.
    void draw_lines(const std::vector<LineSpec>& lines);
    // A true circle on screen: r is in horizontal units. FillStyle Solid fills it with
    // FillColor first; the outline is drawn in the given colour or ForeColor at DrawWidth.
    void Circle(double x, double y, double r, std::optional<Colour> colour = {});
    // Writes text at the current position in ForeColor and moves to the next line (or, with
    // new_line false, stays after the text as "Print text;" does).
    void Print(std::string_view text, bool new_line = true);
    // Print(text) the given number of times: the same pixels, damage and position. A page of
    // one repeated line is drawn once: each next line that lands, the same distance in, on
    // rows still clear is a copy of the first one's rows.
    void print_repeated(std::string_view text, int times);
    double TextWidth(std::string_view text) const;  // user units, widest line
    double TextHeight(std::string_view text) const; // user units, all lines
    // At the picture's natural size, or stretched to w x h user units.
    void PaintPicture(const Picture& p, double x, double y, std::optional<double> w = {},
                      std::optional<double> h = {});

    // --- device operations (pixels, (0,0) at the top left) ------------------------------
    Pen SelectPen(Pen p);
    Brush SelectBrush(Brush b);
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    void MoveTo(int x, int y);
    Point current_point() const { return point_; }
    // From the current point up to, but not including, (x, y); the point moves there.
    void LineTo(int x, int y);
    // Right and bottom exclusive; corners rounded by an ellipse ew x eh; outline with the
    // pen, inside with the brush (nothing when hollow).
    void RoundRect(int left, int top, int right, int bottom, int ew, int eh);
    void FillRect(Rect r, Colour colour);
    // Fills the 4-connected area around (x, y) bounded by pixels of colour boundary, with
    // the brush; fills nothing when (x, y) has that colour or lies outside.
    void FloodFill(int x, int y, Colour boundary);
    // Draws (or with dt::CalcRect measures, changing r's width to the widest line and its
    // height to all lines) text in the font and text colour, without a background box,
    // clipped to r unless dt::NoClip. Lines break at CR/LF, and with dt::WordBreak at blanks
    // to fit r's width; dt::VCenter and dt::Bottom apply with dt::SingleLine only. "&"
    // underlines the next character, "&&" shows one "&", unless dt::NoPrefix. Returns the
    // height of the text.
    int DrawText(std::string_view text, Rect& r, unsigned flags);
    void SetTextColour(Colour c) { text_colour_ = c; }
    Colour text_colour() const { return text_colour_; }
    // Fills r with the brush's colour (PatCopy); nothing with a hollow brush.
    void PatBlt(Rect r);
    void BitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                RasterOp op = RasterOp::Copy);
    // The system's greyed look of a disabled icon: the picture's shape (its visible pixels
    // that are not white) embossed, in ButtonHighlight one pixel right and down, under the
    // same shape in ButtonShadow.
    void DrawDisabledPicture(const Picture& p, int x, int y);

private:
    // Draws every circle's spans row by row straight into the pixels, and reports where.
    friend void draw_circles(Surface& s, const std::vector<CircleSpec>& circles);

    // One line of Print at pixel (x, top), without moving; returns what it touched.
    Rect print_line(vx::Font& f, std::u32string_view line, int x, int top);

    // The pixels, unpacked first when they are packed.
    Image& pixels() const;
    Rect pixel_rect() const { return {0, 0, pixel_width(), pixel_height()}; }

    // At most one of these holds the pixels: a surface that was packed unpacks on first use,
    // whether that use draws or reads.
    mutable Image image_;
    mutable std::shared_ptr<const PackedImage> packed_;
    Rect damage_;
    // The colour of the last Cls, and the bounds of everything drawn since: outside them every
    // pixel still has that colour. A repeated clear then fills only what was drawn, and the
    // compositor saves what a control covers without reading it. Empty when pixels were
    // written where the surface could not follow (through image()).
    std::optional<Pixel> cleared_to_;
    DrawnArea drawn_;
    std::optional<Pixel> uniform() const { return drawn_.empty() ? cleared_to_ : std::nullopt; }
    vx::ScaleMode scale_mode_ = vx::ScaleMode::Twips;
    double scale_left_ = 0, scale_top_ = 0, scale_width_ = 0, scale_height_ = 0;
    Colour fore_ = 0;
    Colour back_ = sys::ButtonFace;
    Colour fill_ = 0;
    vx::FillStyle fill_style_ = vx::FillStyle::Transparent;
    int draw_width_ = 1;
    FontSpec font_;
    bool font_transparent_ = true;
    double current_x_ = 0, current_y_ = 0;
    Pen pen_;
    Brush brush_;
    Point point_;
    Colour text_colour_ = 0;
};

} // namespace vx
