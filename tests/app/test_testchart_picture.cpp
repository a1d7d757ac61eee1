// The test chart as the generator drew it: 809 x 609, stored with 8 bits a pixel and a
// palette of its colours, and every region of the chart at its place and level, sampled
// inside each range away from its edges.
#include "app/program.h"
#include "runtime/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace vx::testchart_picture {
namespace {

constexpr Colour grey(unsigned l) {
    return RGB(l, l, l);
}

const Picture& chart() {
    register_program();
    const Picture* p = find_picture("testchart");
    if (!p) throw std::runtime_error("no test chart picture");
    return *p;
}

struct Sample {
    const char* region;
    int x, y;
    Colour want;
};

// clang-format off
const Sample kSamples[] = {
    // Background, frame and grid.
    {"frame top", 300, 2, grey(255)},
    {"frame left", 2, 300, grey(255)},
    {"frame right", 806, 300, grey(255)},
    {"frame bottom", 400, 606, grey(255)},
    {"cell top-left", 25, 25, grey(132)},
    {"cell top row", 500, 15, grey(132)},
    {"cell bottom-left", 25, 580, grey(132)},
    {"cell bottom-right", 780, 580, grey(132)},
    {"vertical line x 50", 50, 25, grey(255)},
    {"vertical line x 757", 758, 25, grey(255)},
    {"vertical line x 375", 375, 590, grey(255)},
    {"vertical line x 433", 434, 590, grey(255)},
    {"horizontal line y 48", 25, 49, grey(255)},
    {"horizontal line y 464", 25, 465, grey(255)},
    {"horizontal line y 556", 780, 557, grey(255)},
    {"middle column cell", 404, 595, grey(132)},
    // Side columns.
    {"left outer upper", 73, 150, RGB(0, 0, 255)},
    {"left outer lower", 73, 450, RGB(0, 255, 0)},
    {"left inner top", 120, 90, RGB(255, 255, 0)},
    {"left inner between", 110, 200, grey(132)},
    {"left inner bottom", 120, 520, RGB(255, 0, 0)},
    {"right inner top", 690, 90, RGB(0, 0, 255)},
    {"right inner between", 700, 250, grey(132)},
    {"right inner bottom", 690, 520, RGB(0, 255, 0)},
    {"right outer upper", 735, 150, RGB(255, 255, 0)},
    {"right outer lower", 735, 450, RGB(255, 0, 0)},
    // The circle's outline.
    {"outline left", 119, 310, grey(255)},
    {"outline left inner pixel", 120, 310, grey(255)},
    {"outline right", 689, 310, grey(255)},
    {"outline bottom", 404, 580, grey(255)},
    {"outline bottom inner pixel", 404, 579, grey(255)},
    {"outside the outline", 117, 310, grey(132)},
    // Band 1 to 3.
    {"white top band", 404, 50, grey(255)},
    {"red block", 250, 110, RGB(255, 0, 0)},
    {"green block", 404, 110, RGB(0, 255, 0)},
    {"blue block", 560, 110, RGB(16, 0, 255)},
    {"light block on the centre", 404, 165, grey(206)},
    {"black block left of centre", 351, 165, grey(0)},
    {"light block two left", 298, 165, grey(206)},
    {"black block right of centre", 457, 165, grey(0)},
    {"light block two right", 510, 165, grey(206)},
    // Colour bars at level 206.
    {"yellow bar", 190, 250, RGB(206, 206, 0)},
    {"cyan bar", 260, 250, RGB(0, 206, 206)},
    {"green bar", 350, 250, RGB(0, 206, 0)},
    {"magenta bar", 450, 250, RGB(206, 0, 206)},
    {"red bar", 550, 250, RGB(206, 0, 0)},
    {"blue bar", 640, 250, RGB(0, 0, 206)},
    // The black band, its grid lines and the centre line.
    {"black band", 300, 290, grey(0)},
    {"black band right", 500, 315, grey(0)},
    {"grid line through the black band", 330, 315, grey(255)},
    {"centre line", 300, 302, grey(255)},
    {"centre line second row", 600, 303, grey(255)},
    {"below the centre line", 300, 305, grey(0)},
    // Gratings: 16 (6 white), 10 (3 white), 5 (2 white), 2 (1 white).
    {"grating 16 white", 167, 360, grey(255)},
    {"grating 16 black", 177, 360, grey(0)},
    {"grating 10 white", 259, 360, grey(255)},
    {"grating 10 black", 264, 360, grey(0)},
    {"grating 5 white", 452, 360, grey(255)},
    {"grating 5 black", 454, 360, grey(0)},
    {"grating 2 white", 601, 400, grey(255)},
    {"grating 2 black", 602, 400, grey(0)},
    // Centre cross.
    {"cross interior", 390, 260, grey(0)},
    {"cross interior low", 420, 350, grey(0)},
    {"cross left edge", 378, 260, grey(255)},
    {"cross right edge", 431, 350, grey(255)},
    {"cross top edge", 390, 235, grey(255)},
    {"cross bottom edge", 390, 377, grey(255)},
    {"cross bar", 405, 300, grey(255)},
    {"cross bar above the box", 405, 233, grey(255)},
    {"cross bar below the box", 405, 378, grey(255)},
    {"centre line over the cross", 390, 302, grey(255)},
    // Grey steps.
    {"step 0", 170, 440, grey(0)},
    {"step 90", 260, 440, grey(90)},
    {"step 132", 355, 440, grey(132)},
    {"step 148", 455, 440, grey(148)},
    {"step 206", 550, 440, grey(206)},
    {"step 255", 640, 440, grey(255)},
    // Caption band and box.
    {"caption band left", 220, 490, grey(255)},
    {"caption band right", 580, 490, grey(255)},
    {"caption box corner", 261, 474, grey(0)},
    {"caption box far corner", 546, 505, grey(0)},
    // Yellow band and its red block.
    {"yellow band left", 300, 545, RGB(206, 206, 0)},
    {"red block", 404, 545, RGB(206, 0, 0)},
    {"yellow band right", 500, 545, RGB(206, 206, 0)},
};
// clang-format on

TEST(TestChartPicture, EveryRegionAtItsPlaceAndLevel) {
    const Picture& p = chart();
    ASSERT_EQ(p.width_px(), 809);
    ASSERT_EQ(p.height_px(), 609);
    for (const Sample& s : kSamples)
        EXPECT_EQ(p.image().at(s.x, s.y), s.want)
            << s.region << " at (" << s.x << ", " << s.y << ")";
}

TEST(TestChartPicture, CaptionIsWhiteLettersOnBlackInsideItsBox) {
    const Image& img = chart().image();
    int white = 0, other = 0;
    for (int y = 471; y <= 507; ++y)
        for (int x = 258; x <= 548; ++x) {
            const Colour c = img.at(x, y);
            white += c == grey(255);
            other += c != grey(255) && c != grey(0);
        }
    EXPECT_GT(white, 200); // a line of capitals, not a stray dot
    EXPECT_EQ(other, 0);
    // The box is black to its edges; the white band around it.
    for (int x = 258; x <= 548; ++x) {
        EXPECT_EQ(img.at(x, 471), grey(0)) << x;
        EXPECT_EQ(img.at(x, 470), grey(255)) << x;
    }
}

// The stored file: PNG, 8 bits a pixel, a palette holding exactly the chart's colours.
TEST(TestChartPicture, StoredWithEightBitsAndAPaletteOfItsColours) {
    std::ifstream in(VX_ASSET_DIR "/testchart.png", std::ios::binary);
    ASSERT_TRUE(in) << VX_ASSET_DIR "/testchart.png";
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(png.size(), 33u);
    auto be32 = [&](size_t at) {
        return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 |
               png[at + 3];
    };
    // IHDR: width, height, bit depth, colour type 3 (palette).
    EXPECT_EQ(be32(16), 809u);
    EXPECT_EQ(be32(20), 609u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 3);
    // The PLTE chunk follows the header.
    const size_t plte = 8 + 25;
    ASSERT_EQ(std::string(png.begin() + plte + 4, png.begin() + plte + 8), "PLTE");
    const uint32_t entries = be32(plte) / 3;

    std::set<Colour> used;
    const Image& img = chart().image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) used.insert(img.at(x, y));
    EXPECT_EQ(entries, used.size());
    // The seventeen levels the chart is made of, and no others.
    EXPECT_EQ(used.size(), 17u);
}

} // namespace
} // namespace vx::testchart_picture
