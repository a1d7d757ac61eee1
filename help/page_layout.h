#pragma once
// A topic laid out for reading at a given width: the title, then headings, paragraphs and
// list items broken into lines at blanks, each line made of pieces in one font and colour.
// Coordinates are pixels from the top-left corner of the whole page.
#include "help/help_file.h"
#include "runtime/colour.h"
#include "runtime/font.h"
#include "runtime/geometry.h"

#include <string>
#include <vector>

namespace vx::help {

namespace page_style {
constexpr Colour kBackground = RGB(255, 255, 255);
constexpr Colour kText = RGB(0, 0, 0);
constexpr Colour kTitle = RGB(0, 0, 128);
constexpr Colour kLink = RGB(0, 0, 192);
constexpr Colour kRule = RGB(160, 160, 160);
constexpr int kMargin = 12;
} // namespace page_style

struct PagePiece {
    Rect box; // the text's cell: its width and the font's line height
    std::string text;
    FontSpec font;
    Colour colour = page_style::kText;
    int link = 0; // context number it leads to, 0 for plain text
};

struct PageLayout {
    std::vector<PagePiece> pieces;
    std::vector<Rect> rules; // filled in kRule
    int width = 0;
    int height = 0;    // of the whole page, margins included
    int line_step = 0; // one line of body text

    // The context of the link under p, 0 when there is none.
    int link_at(Point p) const;
};

// Lays out topic for a page width pixels wide.
PageLayout layout_page(const Topic& topic, int width);

} // namespace vx::help
