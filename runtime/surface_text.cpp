// Print, TextWidth/TextHeight (user units) and the device's DrawText (pixels).
#include "surface.h"
#include "surface_raster.h"
#include "text_layout.h"

#include <algorithm>

namespace vx {
namespace {

// One line of text with its top at (x, top): glyphs, the font's own underline and
// strikeout, and access-key underlines (underline[i] for character i, may be null).
Rect draw_text_line(Image& img, Font& f, const FontSpec& spec, int x, int top,
                    std::u32string_view s, const uint8_t* underline, Pixel p, Rect clip,
                    bool expand_tabs) {
    // Callers place a line by its top, while draw_run wants the baseline, so the ascent is added
    // once here and all rules below are measured from it.
    const int baseline = top + f.ascent();
    std::vector<int> xs;
    Rect touched = text::draw_run(img, f, x, baseline, s, p, clip, expand_tabs, &xs);
    // Rules are cut to clip and joined to touched, so the returned rectangle covers them as well
    // as the glyphs.
    auto rule = [&](int x0, int x1, int y, int thickness) {
        touched = touched.united(
            raster::fill(img, Rect::from_edges(x0, y, x1, y + thickness).intersected(clip), p));
    };
    const int under_y = baseline + f.underline_offset();
    // xs holds one entry more than s has characters, the last being the pen after the run, so
    // back() exists even for an empty line and xs[i + 1] below is valid for the last character.
    if (spec.underline) rule(x, xs.back(), under_y, f.underline_thickness());
    if (spec.strikethrough)
        rule(x, xs.back(), baseline - f.strikeout_offset(), f.underline_thickness());
    if (underline)
        for (size_t i = 0; i < s.size(); ++i)
            if (underline[i]) rule(xs[i], xs[i + 1], under_y, 1);
    return touched;
}

} // namespace

// Returns everything the line changed, background cell and glyphs together; print_repeated relies
// on this to tell whether the line stayed within its own rows.
Rect Surface::print_line(vx::Font& f, std::u32string_view line, int x, int top) {
    Rect touched;
    if (!font_transparent_) {
        const Rect cell =
            raster::fill(pixels(), {x, top, text::Measure{f}.width(line), f.line_height()},
                         to_pixel(resolve_colour(back_)));
        add_damage(cell);
        touched = cell;
    }
    const Rect text = draw_text_line(pixels(), f, font_, x, top, line, nullptr,
                                     to_pixel(resolve_colour(fore_)), pixels().rect(), false);
    add_damage(text);
    return touched.united(text);
}

// The position is kept in user units and converted to pixels afresh for each line. "A\nB" without
// new_line prints A, returns to the left edge one line down, prints B and leaves the position just
// after B. Empty text still counts as one line, so with new_line it moves down a row.
void Surface::Print(std::string_view text, bool new_line) {
    vx::Font& f = font_for(font_);
    const std::u32string s = text::decode(text);
    const std::vector<text::Span> lines = text::split_lines(s);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string_view line =
            std::u32string_view(s).substr(lines[i].begin, lines[i].end - lines[i].begin);
        print_line(f, line, px_x(current_x_), px_y(current_y_));
        if (i + 1 == lines.size() && !new_line) {
            current_x_ +=
                ScaleX(text::Measure{f}.width(line), vx::ScaleMode::Pixels, vx::ScaleMode::User);
        } else {
            current_x_ = ScaleLeft();
            current_y_ += ScaleY(f.line_height(), vx::ScaleMode::Pixels, vx::ScaleMode::User);
        }
    }
}

// Gives the result of repeated Print calls, but draws a single-line text once where it can and
// copies its rows to the later places.
void Surface::print_repeated(std::string_view text, int times) {
    vx::Font& f = font_for(font_);
    const std::u32string s = text::decode(text);
    if (times <= 0) return;
    if (text::split_lines(s).size() != 1) {
        for (int k = 0; k < times; ++k) Print(text);
        return;
    }
    // Where each line lands, moving as Print moves; whether its rows are on the surface, and
    // still of one colour.
    const int lh = f.line_height();
    struct Place {
        Point at;
        bool off = false;
        std::optional<Colour> clear;
    };
    // All places are worked out before anything is drawn, so clear describes the rows as they were
    // before the first line touched them.
    std::vector<Place> places;
    for (int k = 0; k < times; ++k) {
        const Point at{px_x(current_x_), px_y(current_y_)};
        const Rect rows = Rect{0, at.y, pixel_width(), lh}.intersected(pixel_rect());
        places.push_back({at, rows.empty(), rows.empty() ? std::nullopt : known_colour(rows)});
        current_x_ = ScaleLeft();
        current_y_ += ScaleY(lh, vx::ScaleMode::Pixels, vx::ScaleMode::User);
    }
    const Place first = places.front();
    const Rect touched = print_line(f, s, first.at.x, first.at.y);
    // The first line is the pattern where all of it is on the surface and it kept to its own
    // rows: a later line on clear rows of the same colour, below the one before it, then
    // differs from it only in where it is (and one below the surface shows nothing).
    const bool pattern = first.clear && first.at.y >= 0 && first.at.y + lh <= pixel_height() &&
                         touched.y >= first.at.y && touched.bottom() <= first.at.y + lh;
    // Since clear predates the drawing, a copy at or past this row cannot wipe out an earlier
    // line, nor overlap the rows it copies from.
    int below = first.at.y + lh; // the first row no line has reached yet
    for (size_t k = 1; k < places.size(); ++k) {
        const Place& p = places[k];
        if (pattern && (p.off || p.clear == first.clear) && p.at.x == first.at.x &&
            p.at.y >= below) {
            // Only the rows on the surface are copied. With lh 16, the first line at 10, this one
            // at 90 and a surface 100 high, rows 90 to 99 come from rows 10 to 19.
            const int from = std::max(p.at.y, 0), to = std::min(p.at.y + lh, pixel_height());
            const int shift = p.at.y - first.at.y;
            if (from < to)
                pixels().blit(pixels(), {0, from - shift, pixel_width(), to - from}, 0, from);
            add_damage(touched.translated(0, shift));
        } else {
            print_line(f, s, p.at.x, p.at.y);
        }
        // The maximum keeps the mark from moving up when a line lands higher than an earlier one.
        below = std::max(below, p.at.y + lh);
    }
}

// The widest line decides; tabs are not expanded, which matches how Print draws.
double Surface::TextWidth(std::string_view text) const {
    const std::u32string s = text::decode(text);
    const text::Measure m{font_for(font_)};
    int widest = 0;
    for (text::Span l : text::split_lines(s))
        widest = std::max(widest, m.width(std::u32string_view(s).substr(l.begin, l.end - l.begin)));
    return ScaleX(widest, vx::ScaleMode::Pixels, vx::ScaleMode::User);
}

double Surface::TextHeight(std::string_view text) const {
    const std::u32string s = text::decode(text);
    const double px =
        static_cast<double>(text::split_lines(s).size()) * font_for(font_).line_height();
    return ScaleY(px, vx::ScaleMode::Pixels, vx::ScaleMode::User);
}

// r is changed only under CalcRect, which sets its size, keeps its corner and draws nothing. The
// result is the height of all lines in pixels, even where clipping hides some.
int Surface::DrawText(std::string_view text, Rect& r, unsigned flags) {
    vx::Font& f = font_for(font_);
    std::u32string s = text::decode(text);
    std::vector<uint8_t> underline;
    // Prefixes go before layout, so spans, widths and underline all index the same stripped text.
    if (!(flags & dt::NoPrefix)) text::strip_prefixes(s, underline);
    const text::Measure m{f, (flags & dt::ExpandTabs) != 0};
    std::vector<text::Span> lines;
    // SingleLine wins over WordBreak, and line breaks in the text do not split it.
    if (flags & dt::SingleLine)
        lines.push_back({0, s.size()});
    else if (flags & dt::WordBreak)
        lines = text::wrap(m, s, r.width);
    else
        lines = text::split_lines(s);

    const int lh = f.line_height();
    const int height = static_cast<int>(lines.size()) * lh;
    std::vector<int> widths;
    for (text::Span l : lines)
        widths.push_back(m.width(std::u32string_view(s).substr(l.begin, l.end - l.begin)));
    if (flags & dt::CalcRect) {
        r.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        r.height = height;
        return height;
    }

    int top = r.y;
    // For r from 10 to 50 and a line height of 16, Bottom gives top 34 and VCenter 22.
    if (flags & dt::SingleLine) {
        // Vertical placement applies to a single line only, as with the classic call.
        if (flags & dt::Bottom)
            top = r.bottom() - lh;
        else if (flags & dt::VCenter)
            top = (r.y + r.bottom() - lh) / 2;
    }
    const Rect clip = (flags & dt::NoClip) ? pixels().rect() : r;
    const Pixel ink = to_pixel(resolve_colour(text_colour_));
    for (size_t i = 0; i < lines.size(); ++i) {
        const text::Span l = lines[i];
        // Each line is aligned by its own width; one wider than r starts left of r.x when
        // right-aligned or centred.
        int x = r.x;
        if (flags & dt::Right)
            x = r.right() - widths[i];
        else if (flags & dt::Center)
            x = (r.x + r.right() - widths[i]) / 2;
        // The underline flags cover the whole text, so the pointer is moved to the line's first
        // character: "&File\n&Open" becomes "File\nOpen", whose second line starts at flag 5.
        add_damage(draw_text_line(pixels(), f, font_, x, top + static_cast<int>(i) * lh,
                                  std::u32string_view(s).substr(l.begin, l.end - l.begin),
                                  underline.empty() ? nullptr : underline.data() + l.begin, ink,
                                  clip, (flags & dt::ExpandTabs) != 0));
    }
    return height;
}

} // namespace vx
