/*
 * Takes text from bytes to code points, then to lines, widths and finally pixels. split_lines and
 * wrap return index ranges rather than copies, so a span is meaningful only for the string it was
 * made from, and prefixes have to be stripped before splitting. Measure::width and draw_run apply
 * the same rules to tabs, control characters and advances, which keeps measured and drawn text in
 * step.
 */
#include "text_layout.h"

#include <algorithm>

namespace vx::text {

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // Stays -1 for bytes that cannot start a sequence: 80 to BF continue one, C0 and C1 could
        // only begin overlong forms, and F5 upward lies past Unicode.
        int extra = -1;
        char32_t c = b0;
        if (b0 < 0x80) {
            extra = 0;
        } else if (b0 >= 0xC2 && b0 < 0xE0) {
            extra = 1;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            extra = 2;
            c = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            c = b0 & 0x07;
        }
        // The whole sequence must fit in s before the loop reads any following byte.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            // For the bytes C3 A9, c starts as 3 and becomes (3 << 6) | 29 hex, which is E9 hex.
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8 either.
        if (ok && ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) ||
                   (extra == 3 && (c < 0x10000 || c > 0x10FFFF))))
            ok = false;
        // Only the first byte is consumed on failure, so the next one gets its own chance to start
        // a sequence: C3 41 yields C3 and then the letter A.
        if (!ok) {
            out.push_back(b0);
            ++i;
        } else {
            out.push_back(c);
            i += static_cast<size_t>(extra) + 1;
        }
    }
    return out;
}

void strip_prefixes(std::u32string& s, std::vector<uint8_t>& underline) {
    std::u32string out;
    underline.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != U'&') {
            out.push_back(s[i]);
            // Each character kept adds exactly one flag, so underline ends up as long as s.
            underline.push_back(0);
        } else if (i + 1 < s.size()) {
            ++i;
            out.push_back(s[i]);
            underline.push_back(s[i] == U'&' ? 0 : 1);
        }
    }
    s = std::move(out);
}

namespace {
int tab_stop(Font& f) {
    // The minimum of 1 protects the divisions by the stop width when the glyph has no advance.
    return std::max(1, 8 * f.glyph(U'x').advance);
}
} // namespace

int Measure::width(std::u32string_view s) const {
    int x = 0;
    for (char32_t c : s) {
        if (c == U'\t' && expand_tabs) {
            const int t = tab_stop(font);
            // A tab always moves forward: with stops every 56 pixels, both x = 56 and x = 60 go to
            // 112.
            x = (x / t + 1) * t;
        } else if (c >= 0x20) {
            x += font.glyph(c).advance;
        }
    }
    return x;
}

std::vector<Span> split_lines(std::u32string_view s) {
    std::vector<Span> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != U'\r' && s[i] != U'\n') continue;
        lines.push_back({start, i});
        // Skipping the LF keeps a CR LF pair from producing an extra empty line. "a" followed by
        // CR LF gives the spans {0, 1} and {3, 3}.
        if (s[i] == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    lines.push_back({start, s.size()});
    return lines;
}

std::vector<Span> wrap(const Measure& m, std::u32string_view s, int max_width) {
    std::vector<Span> out;
    for (Span para : split_lines(s)) {
        size_t line = para.begin;
        while (true) {
            // Takes words while they fit; the first word of a line always goes in.
            size_t fit_end = line, i = line;
            bool any = false, broke = false;
            while (i < para.end) {
                size_t j = i;
                while (j < para.end && s[j] == U' ') ++j;
                while (j < para.end && s[j] != U' ') ++j;
                // The width is taken from the start of the line, so blanks between words count.
                // Without the any test, a word too wide for the line would never be consumed and
                // the outer loop would not end.
                if (any && m.width(s.substr(line, j - line)) > max_width) {
                    broke = true;
                    break;
                }
                any = true;
                // fit_end stops before the blanks while i passes them. If "aa bb cc" has room for
                // five characters of equal width, the first span is {0, 5} and the next line
                // starts at 6.
                fit_end = j;
                while (j < para.end && s[j] == U' ') ++j;
                i = j;
            }
            out.push_back({line, fit_end});
            if (!broke) break;
            line = i;
        }
    }
    return out;
}

Rect draw_run(Image& img, Font& font, int x, int baseline, std::u32string_view s, Pixel p,
              Rect clip, bool expand_tabs, std::vector<int>* char_x) {
    clip = clip.intersected(img.rect());
    Rect touched;
    const int tab = expand_tabs ? tab_stop(font) : 0;
    const int x0 = x;
    for (char32_t c : s) {
        // The position is recorded before any character is skipped, so tabs and control characters
        // have entries too and indices match s.
        if (char_x) char_x->push_back(x);
        if (c == U'\t' && expand_tabs) {
            // Stops count from the start of the run, not from the image edge, as Measure::width
            // counts them from 0.
            x = x0 + ((x - x0) / tab + 1) * tab;
            continue;
        }
        if (c < 0x20) continue;
        const GlyphBitmap& g = font.glyph(c);
        const Rect box{x + g.left, baseline - g.top, g.width, g.height};
        const Rect vis = box.intersected(clip);
        if (!vis.empty()) {
            for (int y = vis.y; y < vis.bottom(); ++y) {
                // Bitmap offsets are taken from the unclipped box, so a partly hidden glyph shows
                // its correct part. Each pixel has one byte, and any nonzero value paints it in
                // full.
                const uint8_t* bits = g.bits + static_cast<size_t>(y - box.y) * g.width;
                Pixel* row = img.row(y);
                for (int px = vis.x; px < vis.right(); ++px)
                    if (bits[px - box.x]) row[px] = p;
            }
            touched = touched.united(vis);
        }
        x += g.advance;
    }
    if (char_x) char_x->push_back(x);
    return touched;
}

} // namespace vx::text
