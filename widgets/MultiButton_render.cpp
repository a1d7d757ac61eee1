// The button paints itself completely, from a cleared surface, on every change of look:
// shape in the look's colours, a frame's caption gap, the caption, the picture.
#include "widgets/MultiButton.h"

#include "runtime/rounding.h"

#include <cmath>

namespace vx {

// A colour that translate_colour gives no value for becomes kNoColour.
Colour MultiButton::TranslateColor(Colour value) {
    return translate_colour(value).value_or(kNoColour);
}

// The order of the tests is the priority: pressed, then hover, then checked. A checked Check
// button under the pointer therefore takes the hover colours, and a PushShowsPress button in a
// click looks pressed even with no mouse button down. In other modes a set value_ leaves the
// colours alone, though RedrawControl still passes it to DrawTab.
MultiButton::Look MultiButton::current_look() const {
    if ((mMouseOver && mMouseDown) || (button_mode_ == button_mode::PushShowsPress && mInClick))
        return {active_border_, active_fill_, active_fore_, true, false};
    if (mMouseOver) return {hover_border_, hover_fill_, hover_fore_, false, true};
    if (value_ && button_mode_ == button_mode::Check)
        return {checked_border_, checked_fill_, checked_fore_, false, false};
    return {border_, fill_, fore_, false, false};
}

// Check buttons show their checked picture only while checked; frames and unknown modes
// prefer it always; push buttons never use it.
const Picture* MultiButton::chosen_picture() const {
    const bool plain = button_mode_ == button_mode::Push ||
                       button_mode_ == button_mode::PushShowsPress ||
                       (button_mode_ == button_mode::Check && !value_);
    const Picture* p = &picture_;
    if (!plain && checked_picture_.has_image()) p = &checked_picture_;
    // Null tells RedrawControl to reserve no room for a picture and to paint none. An empty
    // checked picture has already fallen back to the ordinary one here.
    return p->has_image() ? p : nullptr;
}

// Works out the caption's place first, then clears and paints from back to front. The shape must
// come before the caption and picture, because its flood fill stops only at the outline colour and
// would run over them. The caption gap needs the outline already drawn, and the text then goes
// into the gap.
void MultiButton::RedrawControl() {
    if (owner_drawn_) {
        surface_.Cls();
        DrawButton(surface_, *this, mMouseOver, mMouseDown, value_);
        return;
    }

    // Layout values; SW, SH, TW and px are single precision as the classic runtime has them.
    const auto SW = static_cast<float>(surface_.ScaleWidth());
    const auto SH = static_cast<float>(surface_.ScaleHeight());
    int W = CLng(SW);
    const int H1 = CLng(SH - 1);
    int a = 1, top = 0, h = 0, c = 0;
    unsigned flags = 0;
    const bool frame = button_mode_ == button_mode::Frame;
    // Half a text line, so that a frame's edge runs through the middle of its caption: a text
    // height of 16 gives 8.
    const int t = frame ? CLng(surface_.TextHeight("Xy") / 2) : 0;

    const Picture* P = chosen_picture();
    if (P) {
        const auto px = static_cast<float>(
            surface_.ScaleX(P->width_himetric(), ScaleMode::Himetric, ScaleMode::Pixels));
        // The caption box starts at a and is W wide, so a picture on the left moves and narrows it
        // while one on the right only narrows it. With SW 100 and px 16, a becomes 21 and W
        // becomes 80.
        if (picture_alignment_ == 0) {
            a = CLng(px + 5);
            W = CLng(W - px - 4);
        } else if (picture_alignment_ == 1) {
            W = CLng(W - px - 4);
        }
    }

    const bool has_caption = !caption_.empty();
    float TW = 0;
    if (has_caption) {
        TW = static_cast<float>(surface_.TextWidth(caption_));
        if (alignment_ == 0) {
            W -= 2;
            flags = dt::Left;
            if (frame) a = 6;
        } else if (alignment_ == 1) {
            W -= 1;
            if (frame) W -= 5;
            flags = dt::Right;
        } else {
            flags = dt::Center;
        }
        if (vertical_alignment_ == 1)
            flags += dt::VCenter;
        else if (vertical_alignment_ == 2)
            flags += dt::Bottom;

        // The caption stays on one line if it fits between a and the right edge with two pixels to
        // spare: SW 100 and a 21 allow a width of 77. A carriage return forces wrapping whatever
        // the width.
        if (SW - a - 2 >= TW && caption_.find('\r') == std::string::npos) {
            flags += dt::SingleLine;
            top = 0;
            h = H1;
        } else {
            flags += dt::WordBreak;
            if (vertical_alignment_ == 1 || vertical_alignment_ == 2) {
                // DrawText honours VCenter and Bottom only for single lines, so wrapped text is
                // measured with CalcRect, which draws nothing, and placed by hand. With H1 29 and
                // a measured height of 25, top is 2 for middle and 4 for bottom.
                Rect r = Rect::from_edges(a, 0, surface_.pixel_width(), surface_.pixel_height());
                surface_.DrawText(caption_, r, flags + dt::CalcRect);
                const int m = r.bottom();
                top = vertical_alignment_ == 1 ? CLng((H1 - m) / 2.0) : H1 - m;
                h = m;
            } else {
                top = 0;
                h = H1;
            }
        }

        // c estimates where the text begins and serves only the frame's caption gap, since
        // DrawText aligns the text itself. Centred text with SW 100 and TW 40 gives c 30 and a gap
        // from 29 to 72.
        if (alignment_ == 0)
            c = a;
        else if (alignment_ == 1)
            c = CLng(SW - TW - 5);
        else if (alignment_ == 2)
            c = CLng((SW - TW) / 2);
        else
            c = 0;
    }

    surface_.Cls();

    const Look look = current_look();
    // A pressed caption moves one pixel right and down; c is already fixed, so a frame's gap stays
    // where it was.
    if (look.pressed && has_caption) {
        ++a;
        ++top;
    }

    if (border_style_ != 0) {
        // Only a hovered tab with value_ unset gets a base colour of its own; kNoColour leaves the
        // choice to DrawTab.
        const Colour base = look.hover && !value_ ? border_ : kNoColour;
        DrawTab(0, 0, CLng(SW), CLng(SH), border_style_ == 1, value_, look.outline, look.fill,
                base);
    } else if (frame) {
        // The frame gives up t rows on the caption's side. With SH 100 and t 8 it covers rows 8 to
        // 99 for a top caption, or 0 to 91 otherwise.
        DrawBox(0, vertical_alignment_ == 0 ? t : 0, CLng(SW), CLng(SH - t), look.outline,
                look.fill);
    } else {
        DrawBox(0, 0, CLng(SW), CLng(SH), look.outline, look.fill);
    }

    if (has_caption) {
        if (frame) {
            // This must be the row of the edge DrawBox drew: t at the top, or SH - t - 1 at the
            // bottom, which is 91 for SH 100 and t 8.
            const int yb = vertical_alignment_ == 0 ? t : CLng(SH - t - 1);
            DrawCaptionGap(c - 1, yb, CLng(c + TW + 2), yb, BackColor());
        }
        surface_.SetForeColor(TranslateColor(look.caption));
        DrawCaption(caption_, a, top, W, h, flags);
    }

    // The surface records what changed, so the compositor shows the new image with or
    // without a picture; there is no separate window to update.
    if (P) DrawPicture(*P);
}

// Rounded boxes are left to DrawBox's flood fill, as a square fill would show outside their
// corners. The rectangle's far edges lie on the column and row where DrawBox then draws the
// outline.
void MultiButton::FillSquareBox(int x, int y, int w, int h, Colour fill) {
    if (corner_radius_ != 0) return;
    surface_.FillRect(Rect::from_edges(x, y, x + w - 1, y + h - 1), TranslateColor(fill));
}

void MultiButton::DrawBox(int x, int y, int w, int h, Colour outline, Colour fill) {
    if (fill != kNoColour) FillSquareBox(x, y, w, h, fill);
    const Pen old_pen = surface_.SelectPen({TranslateColor(outline), 1});
    if (corner_radius_ == 0) {
        // The path returns to its starting point because LineTo leaves out the last pixel of each
        // line; stopping short would leave a hole in the outline.
        surface_.MoveTo(x + w - 1, y);
        surface_.LineTo(x, y);
        surface_.LineTo(x, y + h - 1);
        surface_.LineTo(x + w - 1, y + h - 1);
        surface_.LineTo(x + w - 1, y);
    } else {
        // Outline only: the inside is flood-filled afterwards.
        const Brush old_brush = surface_.SelectBrush({0, true});
        surface_.RoundRect(x, y, x + w, y + h, corner_radius_, corner_radius_);
        surface_.SelectBrush(old_brush);
        if (fill != kNoColour) {
            // The seed is measured from the surface's corner, not the box's.
            const Brush prev = surface_.SelectBrush({TranslateColor(fill), false});
            // The fill spreads until it meets the outline colour, so the outline has to be closed
            // and drawn first. A box 100 by 30 is seeded at 50, 15, which must lie inside the
            // shape.
            surface_.FloodFill(CLng(w / 2.0), CLng(h / 2.0), TranslateColor(outline));
            surface_.SelectBrush(prev);
        }
    }
    surface_.SelectPen(old_pen);
}

// Draws a trapezium whose narrow edge is inset by the corner radius at both ends: with w 100 and R
// 10 the wide edge runs from 0 to 99 and the narrow one from 10 to 89. The wide edge is at the
// bottom when open_bottom is set, otherwise at the top.
void MultiButton::DrawTab(int x, int y, int w, int h, bool open_bottom, bool checked,
                          Colour outline, Colour fill, Colour base_colour) {
    const int R = corner_radius_;
    const Pen old_pen = surface_.SelectPen({TranslateColor(outline), 1});
    if (open_bottom) {
        surface_.MoveTo(x, y + h - 1);
        surface_.LineTo(x + R, y);
        surface_.LineTo(x + w - 1 - R, y);
        surface_.LineTo(x + w - 1, y + h - 1);
        surface_.LineTo(x, y + h - 1);
    } else {
        surface_.MoveTo(x, y);
        surface_.LineTo(x + R, y + h - 1);
        surface_.LineTo(x + w - 1 - R, y + h - 1);
        surface_.LineTo(x + w - 1, y);
        surface_.LineTo(x, y);
    }
    surface_.SelectPen(old_pen);

    if (fill != kNoColour) {
        const Brush prev = surface_.SelectBrush({TranslateColor(fill), false});
        surface_.FloodFill(CLng(w / 2.0), CLng(h / 2.0), TranslateColor(outline));
        surface_.SelectBrush(prev);
    }

    // The wide edge: a checked tab merges into its page, an unchecked one under the pointer
    // keeps its base in the normal outline colour.
    if (base_colour == kNoColour && !checked) return;
    // Painting the wide edge in the fill colour hides the outline there, which is what joins a
    // checked tab to its page.
    const Colour colour = base_colour == kNoColour ? fill : base_colour;
    const Pen prev = surface_.SelectPen({TranslateColor(colour), 2});
    const int k = checked ? 1 : 2;
    const int yb = open_bottom ? y + h : y;
    surface_.MoveTo(x - k, yb);
    surface_.LineTo(x + w, yb);
    surface_.SelectPen(prev);
}

void MultiButton::DrawCaptionGap(int x0, int y0, int x1, int y1, Colour colour) {
    const Pen old_pen = surface_.SelectPen({TranslateColor(colour), 1});
    surface_.MoveTo(x0, y0);
    surface_.LineTo(x1, y1);
    surface_.SelectPen(old_pen);
}

void MultiButton::DrawCaption(const std::string& text, int x, int y, int w, int h, unsigned flags) {
    // Grey replaces the look's caption colour that RedrawControl has just set, so this must run
    // after it.
    if (!Enabled()) surface_.SetForeColor(TranslateColor(sys::GrayText));
    Rect r = Rect::from_edges(x, y, x + w, y + h);
    surface_.DrawText(text, r, flags);
}

void MultiButton::DrawPicture(const Picture& p) {
    const int cx =
        CLng(surface_.ScaleX(p.width_himetric(), ScaleMode::Himetric, ScaleMode::Pixels));
    const int cy =
        CLng(surface_.ScaleY(p.height_himetric(), ScaleMode::Himetric, ScaleMode::Pixels));
    const auto SW = static_cast<float>(surface_.ScaleWidth());
    const auto SH = static_cast<float>(surface_.ScaleHeight());
    int x = 0;
    // With SW 100 and cx 16, x is 2 on the left, 83 on the right and 43 in the centre. The left
    // position ends before the caption's start at 21.
    if (picture_alignment_ == 0)
        x = 2;
    else if (picture_alignment_ == 1)
        x = CLng(SW - 1 - cx);
    else if (picture_alignment_ == 2)
        x = CLng((SW - cx) / 2 + 1);
    // Rounding down before adding 1 keeps odd gaps consistent: SH 30 and cy 15 give 7.5, then 7,
    // then 8.
    int y = CLng(std::floor((SH - cy) / 2) + 1);
    // The picture follows a caption pressed by the mouse (not the look a click shows).
    if (!caption_.empty() && mMouseDown) {
        ++x;
        ++y;
    }
    if (Enabled())
        surface_.PaintPicture(p, x, y);
    else
        surface_.DrawDisabledPicture(p, x, y);
}

} // namespace vx
