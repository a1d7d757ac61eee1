// PLUGE on its pixels at several screen sizes: the near-black background, the ten boxes in
// proportion to the screen, and the text panel 50 pixels above the bottom.
#include "patterns/frmPluge.h"
#include "runtime/controls/label.h"
#include "screen_sizes.h"
#include "tests/app/column_bands.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::pluge {
namespace {

using test::ScreenFixture;

struct Box {
    double x1, y1, x2, y2;
    Colour colour;
};
const Box kBoxes[] = {
    {64, 6, 71, 9, RGB(255, 0, 0)},       {71, 6, 78, 9, RGB(0, 255, 0)},
    {78, 6, 85, 9, RGB(0, 0, 255)},       {64, 11, 71, 14, RGB(255, 0, 255)},
    {71, 11, 78, 14, RGB(0, 255, 255)},   {78, 11, 85, 14, RGB(255, 255, 0)},
    {17, 10, 25, 80, RGB(0, 0, 0)},       {37, 10, 45, 80, RGB(12, 12, 12)},
    {64, 17, 85, 46, RGB(255, 255, 255)}, {64, 46, 85, 79, RGB(128, 128, 128)},
};
constexpr Colour kBackground = RGB(6, 6, 6);

class Pluge : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override { fx.open("frmPluge"); }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    // A box's ideal place in pixels, from its corners in hundredths of the screen.
    Rect ideal(const Box& b) const {
        const int l = static_cast<int>(std::lround(b.x1 * W() / 100)),
                  t = static_cast<int>(std::lround(b.y1 * H() / 100)),
                  r = static_cast<int>(std::lround(b.x2 * W() / 100)),
                  bt = static_cast<int>(std::lround(b.y2 * H() / 100));
        return Rect::from_edges(l, t, r, bt);
    }
    Rect panel() { return fx.screen<frmPluge>().frText.form_bounds(); }
    ScreenFixture fx{GetParam()};
};

// Every pixel more than one pixel inside a box has the box's colour unless a later box covers
// it; every pixel more than one pixel away from all boxes and off the panel is (6, 6, 6).
TEST_P(Pluge, TenBoxesInProportionOnAnExactlyNearBlackBackground) {
    const Image& img = fx.screen_image();
    const Rect p = panel();
    std::vector<Rect> inner, outer;
    for (const Box& b : kBoxes) {
        const Rect r = ideal(b);
        inner.push_back(Rect::from_edges(r.x + 1, r.y + 1, r.right() - 1, r.bottom() - 1));
        outer.push_back(Rect::from_edges(r.x - 1, r.y - 1, r.right() + 2, r.bottom() + 2));
    }
    int background = 0;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            const Point pt{x, y};
            if (p.contains(pt)) continue;
            int owner = -1;
            for (size_t k = 0; k < inner.size(); ++k)
                if (inner[k].contains(pt)) owner = static_cast<int>(k);
            if (owner >= 0) {
                ASSERT_EQ(img.at(x, y), kBoxes[owner].colour)
                    << "box " << owner + 1 << " at " << x << "," << y << " reads "
                    << test::rgb_text(img.at(x, y));
                continue;
            }
            bool near = false;
            for (const Rect& o : outer) near = near || o.contains(pt);
            if (near) continue;
            ASSERT_EQ(img.at(x, y), kBackground) << x << "," << y;
            ++background;
        }
    EXPECT_GT(background, W() * H() / 2);
}

TEST_P(Pluge, PanelIsCentredWithItsBottom50PixelsAboveTheScreensBelowTheBars) {
    const Rect p = panel();
    EXPECT_EQ(p.width, 665); // 9975 x 735 twips
    EXPECT_EQ(p.height, 49);
    EXPECT_EQ(p.y, H() - 49 - 50);
    EXPECT_LE(std::abs(p.x - (W() - 665) / 2.0), 0.5);
    EXPECT_GT(p.y, ideal(kBoxes[6]).bottom());
    EXPECT_TRUE(fx.screen<frmPluge>().frText.Visible());
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Pluge, test::pattern_screen_sizes(), test::size_name);

TEST(PlugeScreen, ExactLevelsOfBothBarsAndThePanelText) {
    ScreenFixture fx;
    fx.open("frmPluge");
    // Centre of each bar: 21 and 41 hundredths across, halfway down.
    EXPECT_EQ(fx.pixel(215, 345), RGB(0, 0, 0));
    EXPECT_EQ(fx.pixel(420, 345), RGB(12, 12, 12));
    EXPECT_EQ(fx.pixel(320, 345), kBackground);
    auto& text = fx.screen<frmPluge>().ctl<Label>("lblWhite", 0);
    EXPECT_EQ(text.Caption(),
              "This test is used for accurately setting the Contrast + Brightness of the "
              "monitor. If you are unfamiliar with this display, then please refer to 'Help' "
              "for instructions");
    EXPECT_EQ(fx.screen<frmPluge>().ctl<MultiButton>("cmdHelp").Caption(), "Help");
    EXPECT_EQ(fx.screen<frmPluge>().find_control("cmdClear"), nullptr);
}

// No persistent image: when the window's content is lost, Paint draws the same picture again.
TEST(PlugeScreen, LosingTheWindowsContentRepaintsTheSamePicture) {
    ScreenFixture fx;
    Form& f = fx.open("frmPluge");
    EXPECT_FALSE(f.AutoRedraw());
    const Image before = f.image();
    f.image().fill(RGB(255, 0, 255));
    Event e;
    e.kind = EventKind::Exposed;
    e.window = fx.platform.main_window();
    fx.platform.push(e);
    fx.app.run_for(0);
    EXPECT_EQ(f.image(), before);
    EXPECT_EQ(fx.screen_image().at(1, 1), kBackground);
}

TEST(PlugeScreen, ShiftLeavesThePanelAndTheScreen) {
    ScreenFixture fx;
    fx.open("frmPluge");
    fx.key(key::Shift, shiftmask::Shift);
    EXPECT_TRUE(fx.screen<frmPluge>().frText.Visible());
    EXPECT_EQ(fx.app.ActiveForm(), &fx.screen<frmPluge>());
}

} // namespace
} // namespace vx::pluge
