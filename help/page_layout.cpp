/*
 * Turns a topic into text pieces with fixed positions, ready to paint and to search for links.
 * layout_page walks the blocks from top to bottom and passes y through Flow, which measures text
 * on a small surface of its own and appends to the page. Within Flow, split makes words of the
 * runs, text fills lines with them, and emit joins the words of a finished line into pieces.
 */
#include "help/page_layout.h"

#include "runtime/surface.h"

#include <algorithm>
#include <cmath>

namespace vx::help {

namespace {

using namespace page_style;

FontSpec font(double size, bool bold) {
    FontSpec f;
    f.name = "MS Sans Serif";
    f.size = size;
    f.bold = bold;
    return f;
}

const FontSpec kTitleFont = font(14.25, true);
const FontSpec kHeadingFont = font(11.25, true);
const FontSpec kBodyFont = font(9.75, false);

constexpr int kParagraphGap = 8;
constexpr int kItemGap = 4;
constexpr int kHeadingGap = 8; // above a heading, besides the gap of what precedes it
constexpr int kIndent = 26;    // of a list item's text
constexpr int kMarkerEnd = 20; // where a number ends

// Words are joined into one piece when their styles are equal. The link is part of the comparison,
// so two neighbouring links to different topics stay apart although they look alike.
struct Style {
    FontSpec font;
    Colour colour = kText;
    int link = 0;
    friend bool operator==(const Style&, const Style&) = default;
};

// Without blank_before the word touches the one before it, even if that came from another run.
struct Word {
    std::string text;
    Style style;
    bool blank_before = false;
};

class Flow {
public:
    explicit Flow(PageLayout& page) : page_(page) { meter_.SetScaleMode(ScaleMode::Pixels); }

    int width(const std::string& s, const FontSpec& f) {
        meter_.SetFont(f);
        return static_cast<int>(std::lround(meter_.TextWidth(s)));
    }
    int line_height(const FontSpec& f) {
        meter_.SetFont(f);
        return static_cast<int>(std::lround(meter_.TextHeight("Ag")));
    }

    // Breaks runs into lines between x0 and x1 from y down; returns the y below them.
    int text(const std::vector<Run>& runs, const FontSpec& base, Colour colour, int x0, int x1,
             int y) {
        // The line below holds pointers into this vector, so it must stay unchanged until the last
        // emit.
        const std::vector<Word> words = split(runs, base, colour);
        std::vector<std::pair<int, const Word*>> line; // x of each word
        int x = x0;
        // Lines break only at blanks: words that touch (a link and the full stop after it)
        // move to the next line together.
        for (size_t i = 0; i < words.size();) {
            // Finds the end of a group of touching words. A link "Contents" followed by the run ".
            // Next" gives "Contents", "." and "Next"; the first two form one group.
            size_t end = i + 1;
            while (end < words.size() && !words[end].blank_before) ++end;
            std::vector<int> widths;
            int together = 0;
            for (size_t k = i; k < end; ++k)
                together += widths.emplace_back(width(words[k].text, words[k].style.font));
            // The blank before a group counts within a line but is dropped at its start.
            int gap = words[i].blank_before && !line.empty() ? width(" ", words[i].style.font) : 0;
            // With x1 = 100, x = 70, a gap of 4 and a group of 30, the end would be 104, so the
            // group starts a new line at x0. An empty line takes a group of whatever width: one
            // wider than the column is not split.
            if (!line.empty() && x + gap + together > x1) {
                y = emit(line, y);
                line.clear();
                x = x0;
                gap = 0;
            }
            x += gap;
            for (size_t k = i; k < end; ++k) {
                line.emplace_back(x, &words[k]);
                x += widths[k - i];
            }
            i = end;
        }
        if (!line.empty()) y = emit(line, y);
        return y;
    }

    void piece(int x, int y, std::string text, const FontSpec& f, Colour colour) {
        // Braces are evaluated from left to right, so the width is measured before text is moved
        // away.
        page_.pieces.push_back(
            {{x, y, width(text, f), line_height(f)}, std::move(text), f, colour, 0});
    }

private:
    static std::vector<Word> split(const std::vector<Run>& runs, const FontSpec& base,
                                   Colour colour) {
        std::vector<Word> words;
        // Kept across runs: a blank that ends one run separates its last word from the next run's
        // first. Several blanks in a row count as one.
        bool blank = false;
        for (const Run& r : runs) {
            Style style{base, r.link ? kLink : colour, r.link};
            style.font.bold = base.bold || r.bold;
            style.font.underline = r.link != 0;
            std::string current;
            auto end_word = [&] {
                if (current.empty()) return;
                words.push_back({std::move(current), style, blank});
                current.clear();
                blank = false;
            };
            for (char c : r.text) {
                if (c == ' ' || c == '\t') {
                    // The word must end before the blank is noted, or the blank would be recorded
                    // in front of it instead of behind it.
                    end_word();
                    blank = true;
                } else {
                    current += c;
                }
            }
            // A run's end also ends the word, as the next run may have another style, but leaves
            // no blank between them.
            end_word();
        }
        return words;
    }

    // One line: neighbouring words of one style become one piece, so a link's underline
    // runs on under the blanks between its words.
    int emit(const std::vector<std::pair<int, const Word*>>& line, int y) {
        int height = 0;
        // The tallest font sets the height of the whole line, and its pieces share that height.
        for (const auto& [x, w] : line) height = std::max(height, line_height(w->style.font));
        for (size_t i = 0; i < line.size();) {
            const Style& style = line[i].second->style;
            std::string text = line[i].second->text;
            size_t j = i + 1;
            for (; j < line.size() && line[j].second->style == style; ++j) {
                // The blank before a piece's first word is not added to the text: x already
                // includes it.
                if (line[j].second->blank_before) text += ' ';
                text += line[j].second->text;
            }
            const int x = line[i].first;
            // Measured on the joined text, so the box covers the blanks between words and a click
            // there still hits the link.
            const int w = width(text, style.font);
            page_.pieces.push_back(
                {{x, y, w, height}, std::move(text), style.font, style.colour, style.link});
            i = j;
        }
        return y + height;
    }

    PageLayout& page_;
    Surface meter_{1, 1};
};

bool is_item(Block::Kind k) {
    return k == Block::Kind::Bullet || k == Block::Kind::Numbered;
}

} // namespace

// Expects page coordinates; a caller with a scrolled view adds its scroll position first.
int PageLayout::link_at(Point p) const {
    for (const PagePiece& piece : pieces)
        if (piece.link && piece.box.contains(p)) return piece.link;
    return 0;
}

PageLayout layout_page(const Topic& topic, int width) {
    PageLayout page;
    page.width = width;
    Flow flow(page);
    // A width of 400 gives a column from 12 to 388. On a very narrow page the column is still one
    // pixel wide.
    const int left = kMargin, right = std::max(left + 1, width - kMargin);

    int y = flow.text({{topic.title, false, 0}}, kTitleFont, kTitle, left, right, kMargin);
    y += 6;
    page.rules.push_back({left, y, right - left, 1});
    y += 1 + 10;

    const Block* previous = nullptr;
    for (const Block& b : topic.blocks) {
        // The last item left a gap of 4; adding 8 - 4 gives the full paragraph gap after a list.
        if (previous && is_item(previous->kind) && !is_item(b.kind)) y += kParagraphGap - kItemGap;
        switch (b.kind) {
        case Block::Kind::Heading:
            // A heading that opens the page needs no extra space, as the title's rule already has
            // some below it.
            if (previous) y += kHeadingGap;
            y = flow.text(b.runs, kHeadingFont, kText, left, right, y) + kItemGap;
            break;
        case Block::Kind::Paragraph:
            y = flow.text(b.runs, kBodyFont, kText, left, right, y) + kParagraphGap;
            break;
        case Block::Kind::Bullet:
        case Block::Kind::Numbered: {
            const bool bullet = b.kind == Block::Kind::Bullet;
            const std::string marker = bullet ? "\xE2\x80\xA2" : b.marker;
            // Numbers are aligned at their right: with left = 12, "9." and "10." both end at 32,
            // and the text starts at 38.
            const int x = bullet ? left + 8 : left + kMarkerEnd - flow.width(marker, kBodyFont);
            flow.piece(x, y, marker, kBodyFont, kText);
            // An item without text still takes one line, so the next one does not land on its
            // marker.
            const int below =
                std::max(y + flow.line_height(kBodyFont),
                         flow.text(b.runs, kBodyFont, kText, left + kIndent, right, y));
            y = below + kItemGap;
            break;
        }
        }
        previous = &b;
    }
    page.height = y + kMargin;
    page.line_step = flow.line_height(kBodyFont);
    return page;
}

} // namespace vx::help
