/*
 * Checks how font names and point sizes become faces and one-bit glyph bitmaps. A FontSpec goes to
 * font_for, which finds a file and hands out a cached Font shared by its callers, or to
 * open_font_file, which opens a named file and falls back to another face when it can't be used.
 * Either way glyph() gives the bitmap, and ink() adds up its set pixels as the measure of what was
 * drawn. The cache is shared between tests, so one that needs glyphs not yet drawn must use a size
 * of its own.
 */
#include "runtime/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx::font {
namespace {

namespace fs = std::filesystem;

bool ends_with(const std::string& s, const std::string& tail) {
    // The length is compared first, because the unsigned subtraction would wrap round for a tail
    // longer than s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether a font package put the file on this machine.
bool installed(const std::string& file) {
    std::error_code ec;
    // With an error code the iterator reports a missing or unreadable folder instead of throwing.
    // The loop then ends and the font counts as not installed.
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename() == file) return true;
    return false;
}

int ink(Font& f, std::u32string_view text) {
    int n = 0;
    for (char32_t c : text) {
        const GlyphBitmap& g = f.glyph(c);
        // A bitmap has one byte for each pixel, 0 or 1, with no padding between rows, so the plain
        // sum is the number of inked pixels.
        for (int i = 0; i < g.width * g.height; ++i) n += g.bits[i];
    }
    return n;
}

TEST(Font, PixelSizeIsPointsAt96DotsPerInchRoundedToEven) {
    // Pixels are points * 96 / 72: 8.25 gives 11 and 13.5 gives 18. 0.2 points would round to 0,
    // but a size is at least 1 pixel.
    const std::pair<double, int> cases[] = {
        {8.25, 11}, {9.75, 13}, {12, 16}, {18, 24}, {11.25, 15}, {13.5, 18}, {0.2, 1},
    };
    for (auto [points, px] : cases) EXPECT_EQ(font_pixel_size(points), px) << points;
}

struct SubstitutionCase {
    FontSpec spec;
    std::string file; // the file name fontconfig must give
};

class FontSubstitution : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(FontSubstitution, ClassicNamesFindTheDebianFaces) {
    const SubstitutionCase& c = GetParam();
    // The lookup comes before the skip, so it is run even on a machine without the expected file.
    Font& f = font_for(c.spec);
    if (!installed(c.file)) GTEST_SKIP() << c.file << " is not installed";
    // The slash makes the whole file name match, and not just the end of a longer one.
    EXPECT_TRUE(ends_with(f.file(), "/" + c.file)) << f.file();
    EXPECT_GT(ink(f, U"Ag"), 0);
}

// The values after the size are bold and italic, and each leads to a file of its own. The first
// two rows differ only in case, which must not matter.
INSTANTIATE_TEST_SUITE_P(
    Table, FontSubstitution,
    ::testing::Values(
        SubstitutionCase{{"MS Sans Serif", 8.25}, "LiberationSans-Regular.ttf"},
        SubstitutionCase{{"ms sans serif", 8.25}, "LiberationSans-Regular.ttf"},
        SubstitutionCase{{"Microsoft Sans Serif", 9.75}, "LiberationSans-Regular.ttf"},
        SubstitutionCase{{"MS Sans Serif", 8.25, true}, "LiberationSans-Bold.ttf"},
        SubstitutionCase{{"MS Sans Serif", 8.25, false, true}, "LiberationSans-Italic.ttf"},
        SubstitutionCase{{"Comic Sans MS", 11.25}, "ComicNeue-Regular.otf"},
        SubstitutionCase{{"Comic Sans MS", 18, true}, "ComicNeue-Bold.otf"},
        SubstitutionCase{{"Arial", 10}, "LiberationSans-Regular.ttf"}));

TEST(Font, UnknownNamesGetAFaceThatDraws) {
    Font& f = font_for({"No Such Face Anywhere", 12});
    EXPECT_TRUE(fs::exists(f.file())) << f.file();
    EXPECT_GT(ink(f, U"Hello"), 0);
    EXPECT_EQ(f.line_height(), f.ascent() + f.descent());
    // 12 points are 16 pixels, and a line can't be lower than that.
    EXPECT_GE(f.line_height(), 16);
}

TEST(Font, ClassicButtonFontHasTheClassicLineHeight) {
    Font& f = font_for({"MS Sans Serif", 8.25});
    EXPECT_EQ(f.line_height(), 13);
    EXPECT_GT(f.glyph(U'W').advance, f.glyph(U'i').advance);
}

TEST(Font, FacesAndGlyphsAreCached) {
    const FontSpec spec{"MS Sans Serif", 8.25};
    Font& a = font_for(spec);
    FontSpec underlined = spec;
    underlined.underline = true; // drawn by the caller: the same face
    EXPECT_EQ(&a, &font_for(underlined));
    // 8.3 points are 11.07 pixels, rounded to the same 11 as 8.25, and the case of the name is
    // ignored. 9.75 points are 13 pixels and need a face of their own.
    EXPECT_EQ(&a, &font_for(FontSpec{"MS SANS SERIF", 8.3})); // same pixel size
    EXPECT_NE(&a, &font_for(FontSpec{"MS Sans Serif", 9.75}));
    EXPECT_EQ(&a.glyph(U'Q'), &a.glyph(U'Q'));
    EXPECT_EQ(&a.glyph(U'\u00e9'), &a.glyph(U'\u00e9'));
}

// Text keeps the glyphs it measured while it draws others: what glyph() handed out must stay
// where it is, bits included, however many glyphs are drawn after it.
TEST(Font, GlyphsStayPutWhileMoreAreDrawn) {
    Font& f = font_for({"MS Sans Serif", 27}); // a size no other test draws
    // The last ASCII slots and the first beyond them.
    const std::u32string kept = U"AW\u007f\u0080\u00e9";
    // Both the addresses and a copy of the bits are kept: the addresses show whether a glyph has
    // moved, the copies whether its pixels were overwritten.
    std::vector<const GlyphBitmap*> first;
    std::vector<std::vector<uint8_t>> bits;
    for (char32_t c : kept) {
        const GlyphBitmap& g = f.glyph(c);
        first.push_back(&g);
        bits.emplace_back(g.bits, g.bits + g.width * g.height);
    }
    // 1280 further glyphs, enough to make a growing store move its contents if it were going to.
    for (char32_t c = 0x100; c < 0x600; ++c) f.glyph(c);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(&f.glyph(kept[i]), first[i]) << i;
        const GlyphBitmap& g = *first[i];
        EXPECT_EQ(std::vector<uint8_t>(g.bits, g.bits + g.width * g.height), bits[i]) << i;
    }
    // "A" has pixels, so the comparison above was not between empty bitmaps only.
    EXPECT_GT(bits[0].size(), 0u);
}

TEST(Font, GlyphsAreOneBitWithHinting) {
    Font& f = font_for({"MS Sans Serif", 8.25});
    const GlyphBitmap& l = f.glyph(U'l');
    // A hinted monochrome "l" at 11 pixels is one solid column of ink.
    int columns_with_ink = 0;
    for (int x = 0; x < l.width; ++x) {
        int n = 0;
        for (int y = 0; y < l.height; ++y) n += l.bits[y * l.width + x];
        columns_with_ink += n > 0;
        // A column with ink must be inked from top to bottom, so neither a serif nor a gap is
        // allowed.
        if (n > 0) {
            EXPECT_EQ(n, l.height);
        }
    }
    EXPECT_EQ(columns_with_ink, 1);
    EXPECT_GE(l.top, 7);
}

TEST(Font, BoldIsEmboldenedWhenTheFileHasNoBoldFace) {
    // The file is asked for and not spelled out, so the test works with whichever face stands in
    // for the name here.
    const std::string regular = font_for({"MS Sans Serif", 12}).file();
    auto plain = open_font_file(regular, {"", 12});
    // The file is given and bold is only asked for, so the same file must draw heavier letters and
    // not be changed for a bold one.
    auto bold = open_font_file(regular, {"", 12, true});
    EXPECT_EQ(plain->file(), regular);
    EXPECT_EQ(bold->file(), regular);
    EXPECT_GT(ink(*bold, U"Bold"), ink(*plain, U"Bold"));
    auto italic = open_font_file(regular, {"", 12, false, true});
    const GlyphBitmap& i = italic->glyph(U'I');
    const GlyphBitmap& u = plain->glyph(U'I');
    EXPECT_GT(i.width, u.width); // slanted
}

TEST(Font, MissingOrDamagedFilesFallBackToTheDefaultFace) {
    auto missing = open_font_file("/nonexistent/font.ttf", {"x", 10});
    // The fallback reports the file that it really opened, which shows that another face has taken
    // over.
    EXPECT_NE(missing->file(), "/nonexistent/font.ttf");
    EXPECT_GT(ink(*missing, U"x"), 0);

    // Unlike the missing file, this one exists and can be read, so the failure comes from its
    // contents.
    const fs::path junk = fs::path(::testing::TempDir()) / "vx_not_a_font.ttf";
    std::ofstream(junk) << "this is not a font";
    auto damaged = open_font_file(junk.string(), {"x", 10});
    EXPECT_NE(damaged->file(), junk.string());
    EXPECT_GT(ink(*damaged, U"x"), 0);
    fs::remove(junk);

#ifndef _WIN32 // the system's faces there are names, not files to cut
    // A real face cut short: its tables point past the end of what can be read.
    const std::string whole = font_for({"MS Sans Serif", 12}).file();
    const fs::path cut = fs::path(::testing::TempDir()) / "vx_cut_font.ttf";
    fs::copy_file(whole, cut, fs::copy_options::overwrite_existing);
    fs::resize_file(cut, 4096);
    auto truncated = open_font_file(cut.string(), {"x", 10});
    // Which face draws is left open: the cut file may still open in part or be given up for the
    // default. Either way there must be ink and no crash.
    EXPECT_GT(ink(*truncated, U"x"), 0);
    fs::remove(cut);

    // A folder is a path that exists but can't be read as a file.
    auto folder = open_font_file(::testing::TempDir(), {"x", 10});
    EXPECT_GT(ink(*folder, U"x"), 0);
#endif
}

} // namespace
} // namespace vx::font
