// The colour bars on their pixels at several screen sizes; the channel buttons and the
// saturation slider driven with the pointer and the keys.
#include "patterns/frmBars.h"
#include "screen_sizes.h"
#include "tests/app/column_bands.h"
#include "tests/app/screen_fixture.h"

#include <gtest/gtest.h>

namespace vx::bars {
namespace {

using test::ScreenFixture;

// White, yellow, cyan, green, magenta, red, blue, black for component levels r, g, b, with
// the first bar as given.
std::vector<Colour> bars(Colour first, unsigned r, unsigned g, unsigned b) {
    return {first,        RGB(r, g, 0), RGB(0, g, b), RGB(0, g, 0),
            RGB(r, 0, b), RGB(r, 0, 0), RGB(0, 0, b), RGB(0, 0, 0)};
}

class BarsFixture {
public:
    explicit BarsFixture(DisplayMode mode = {1024, 768, 32, 60}) : fx(mode) { fx.open("frmBars"); }
    frmBars& bars_screen() { return fx.screen<frmBars>(); }
    const Image& image() { return bars_screen().image(); }
    std::string percent_text() { return bars_screen().ctl<TextBox>("txtSlider", 1).Text(); }
    std::string caption(int i) { return bars_screen().ctl<MultiButton>("chkColour", i).Caption(); }
    // Drags the slider's thumb with the pointer to where value v sits.
    void drag_slider_to(int v) {
        Slider& s = bars_screen().sldSat;
        const Rect r = s.screen_bounds();
        const Rect thumb = s.thumb_rect();
        const int y = r.y + thumb.y + thumb.height / 2;
        fx.platform.move_mouse(r.x + s.value_x(s.Value()), y);
        fx.platform.press_mouse();
        fx.app.run_for(0);
        fx.platform.move_mouse(r.x + s.value_x(v), y);
        fx.app.run_for(0);
        fx.platform.release_mouse();
        fx.app.run_for(0);
    }
    ScreenFixture fx;
};

class Bars : public ::testing::TestWithParam<DisplayMode> {};

TEST_P(Bars, OpenWithEightFullLevelBarsOfEqualWidthAcrossTheScreen) {
    BarsFixture b(GetParam());
    test::expect_bands(b.image(), bars(RGB(255, 255, 255), 255, 255, 255));
    test::expect_boxes_drawn_one_by_one(b.image(), bars(RGB(255, 255, 255), 255, 255, 255));
    for (int x = 0; x < GetParam().width; ++x) ASSERT_EQ(b.fx.pixel(x, 1), b.image().at(x, 1)) << x;
    EXPECT_EQ(b.percent_text(), "100");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.caption(i), "ENABLED");
}

TEST_P(Bars, RedOffAtNinetyPerCent) {
    BarsFixture b(GetParam());
    b.drag_slider_to(90);
    b.fx.click("chkColour", 0);
    EXPECT_EQ(b.caption(0), "DISABLED");
    const std::vector<Colour> want = {RGB(0, 229, 229), RGB(0, 229, 0), RGB(0, 229, 229),
                                      RGB(0, 229, 0),   RGB(0, 0, 229), RGB(0, 0, 0),
                                      RGB(0, 0, 229),   RGB(0, 0, 0)};
    test::expect_band_colours(b.image(), want);
    test::expect_boxes_drawn_one_by_one(b.image(), want);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Bars, test::pattern_screen_sizes(), test::size_name);

// Every slider position with all components on: the coloured bars take v x 2.55 rounded half
// to even, the white bar stays full, the text shows the position, never the level.
TEST(BarsSlider, EveryPositionGivesItsLevelAndTheWhiteBarStaysFull) {
    const int levels[] = {204, 207, 209, 212, 214, 217, 219, 222, 224, 227, 229,
                          232, 235, 237, 240, 242, 245, 247, 250, 252, 255};
    BarsFixture b;
    for (int v = 80; v <= 100; ++v) {
        SCOPED_TRACE("slider at " + std::to_string(v));
        b.drag_slider_to(v);
        ASSERT_EQ(b.bars_screen().sldSat.Value(), v);
        const auto l = static_cast<unsigned>(levels[v - 80]);
        EXPECT_EQ(frmBars::SaturationLevel(v), levels[v - 80]);
        test::expect_bands(b.image(), bars(RGB(255, 255, 255), l, l, l));
        EXPECT_EQ(b.percent_text(), std::to_string(v));
    }
}

TEST(BarsSlider, ArrowAndPageKeysMoveItByTenAndEachMoveRedraws) {
    BarsFixture b;
    Slider& s = b.bars_screen().sldSat;
    int scrolls = 0;
    const auto redraw = s.Scroll;
    s.Scroll = [&] {
        ++scrolls;
        redraw();
    };
    // A press on the thumb gives the slider the focus without moving it.
    b.drag_slider_to(100);
    ASSERT_EQ(b.bars_screen().focused_control(), &s);
    const struct {
        int key, value, level;
    } steps[] = {{key::Left, 90, 229},      {key::PageUp, 80, 204}, {key::Right, 90, 229},
                 {key::PageDown, 100, 255}, {key::Up, 90, 229},     {key::Down, 100, 255}};
    int expected_scrolls = 0;
    for (const auto& st : steps) {
        SCOPED_TRACE("key " + std::to_string(st.key));
        b.fx.key(st.key);
        EXPECT_EQ(s.Value(), st.value);
        EXPECT_EQ(scrolls, ++expected_scrolls);
        EXPECT_EQ(b.percent_text(), std::to_string(st.value));
        const auto l = static_cast<unsigned>(st.level);
        test::expect_bands(b.image(), bars(RGB(255, 255, 255), l, l, l));
    }
    // At the end of its range a key does not move it.
    b.fx.key(key::PageDown);
    EXPECT_EQ(s.Value(), 100);
}

TEST(BarsChannels, AllThreeOffMakeEveryBarBlack) {
    BarsFixture b;
    for (int i = 0; i < 3; ++i) b.fx.click("chkColour", i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.caption(i), "DISABLED");
    test::expect_band_colours(b.image(), std::vector<Colour>(8, RGB(0, 0, 0)));
}

TEST(BarsChannels, AnOffComponentStaysOffWhileTheSliderMovesAndReturnsAtTheSlidersLevel) {
    BarsFixture b;
    b.fx.click("chkColour", 2); // blue off at 100 %
    b.drag_slider_to(80);
    test::expect_band_colours(b.image(), bars(RGB(204, 204, 0), 204, 204, 0));
    b.drag_slider_to(85);
    b.fx.click("chkColour", 2); // on again: the level of the slider now
    EXPECT_EQ(b.caption(2), "ENABLED");
    // All on again: the white bar is full white whatever the slider says.
    test::expect_bands(b.image(), bars(RGB(255, 255, 255), 217, 217, 217));
}

} // namespace
} // namespace vx::bars
