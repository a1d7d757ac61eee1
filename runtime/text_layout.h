#pragma once
// Text as the drawing operations see it: decoded to code points, split into lines, wrapped
// at blanks, measured and rasterised with a Font. Pixels only; no scale involved.
#include "font.h"
#include "geometry.h"
#include "image.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx::text {

// UTF-8 to code points; a byte that is not part of valid UTF-8 is taken as a Latin-1
// character, as the classic single-byte texts were.
std::u32string decode(std::string_view s);

// Removes the "&" access-key prefixes: "&x" shows x underlined, "&&" shows one "&", a lone
// "&" at the end shows nothing. underline[i] is 1 for the characters to underline.
void strip_prefixes(std::u32string& s, std::vector<uint8_t>& underline);

struct Measure {
    Font& font;
    bool expand_tabs = false;
    // Width in pixels of s; control characters take no room, tabs (when expanded) advance to
    // the next stop of eight average characters.
    int width(std::u32string_view s) const;
};

struct Span {
    size_t begin = 0;
    size_t end = 0;
    friend bool operator==(Span, Span) = default;
};

// The lines of s at carriage return / line feed (CR LF, CR or LF each end a line). A text
// ends in as many lines as it has separators plus one.
std::vector<Span> split_lines(std::u32string_view s);

// Breaks each line of s at blanks so that no line is wider than max_width where possible:
// a word wider than max_width stands alone on its line. Blanks at a break are dropped;
// leading blanks of a line count.
std::vector<Span> wrap(const Measure& m, std::u32string_view s, int max_width);

// Draws s with its pen starting at (x, baseline) in colour p, limited to clip. Returns the
// rectangle that may have changed. char_x, when given, receives each character's pen x and,
// last, the pen position after the run.
Rect draw_run(Image& img, Font& font, int x, int baseline, std::u32string_view s, Pixel p,
              Rect clip, bool expand_tabs = false, std::vector<int>* char_x = nullptr);

} // namespace vx::text
