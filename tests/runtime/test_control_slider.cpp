// Sliders: the value kept in range, moved by keys and the mouse as a user moves it, Scroll
// while it moves and Change when a move is over, the thumb and the tick marks.
#include "runtime/controls/slider.h"
#include "test_control_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace vx::testing::control_slider {
namespace {

constexpr Colour kInk = RGB(0, 0, 0), kLight = RGB(255, 255, 255);

// The saturation slider: 325 x 25 pixels at (100, 100).
std::string slider(int value, int small, int large) {
    // 4875 and 375 twips are 325 and 25 pixels. Value stands before Min and Max, so it is read
    // while the final range is still unknown and must not be lost to an earlier one.
    return "Begin Slider sld\n Left = 1500\n Top = 1500\n Width = 4875\n Height = 375\n"
           " Value = " +
           std::to_string(value) +
           "\n Min = 80\n Max = 100\n SmallChange = " + std::to_string(small) +
           "\n LargeChange = " + std::to_string(large) + "\n TickFrequency = 10\nEnd\n";
}

class SliderTest : public ControlTest {
protected:
    Slider& show_slider(int value = 100, int small = 10, int large = 10) {
        show(slider(value, small, large));
        Slider& s = sld();
        // The handlers are set after the form is shown, so nothing raised during loading gets into
        // the log. They hold the slider by reference and are good only while its form is loaded.
        s.Scroll = [this, &s] { log.push_back("Scroll " + std::to_string(s.Value())); };
        s.Change = [this, &s] { log.push_back("Change " + std::to_string(s.Value())); };
        return s;
    }
    Slider& sld() { return ctl<Slider>("sld"); }
    Point origin() { return {sld().form_bounds().x, sld().form_bounds().y}; }
    // thumb_rect() counts from the slider's corner, while at() and the mouse use the form's
    // pixels, so it is moved by the origin.
    Rect thumb() { return sld().thumb_rect().translated(origin().x, origin().y); }
    // The columns holding tick marks, in the slider's pixels.
    std::set<int> tick_columns() {
        const Rect t = thumb();
        std::set<int> cols;
        // Four rows just under the thumb, cut to the slider so that no pixel of the form below is
        // counted.
        const Rect band =
            Rect{sld().form_bounds().x, t.bottom(), sld().form_bounds().width, 4}.intersected(
                sld().form_bounds());
        for (int y = band.y; y < band.bottom(); ++y)
            for (int x = band.x; x < band.right(); ++x)
                if (at(x, y) == kInk) cols.insert(x - origin().x);
        return cols;
    }
    std::vector<std::string> log;
};

TEST_F(SliderTest, ValueStaysInRange) {
    Slider& s = show_slider();
    EXPECT_EQ(s.Value(), 100) << "the layout's Value came before its Min and Max";
    s.SetValue(200);
    EXPECT_EQ(s.Value(), 100);
    s.SetValue(0);
    EXPECT_EQ(s.Value(), 80);
    s.SetValue(85);
    s.SetMin(90);
    EXPECT_EQ(s.Value(), 90);
    // SetValue(200) is cut to 100, which is no change, so it logs nothing. SetValue(0) logs 80 and
    // SetValue(85) logs 85; the move to 90 forced by SetMin logs nothing either.
    EXPECT_EQ(log, (std::vector<std::string>{"Change 80", "Change 85"})) << "code raises no Scroll";
}

TEST_F(SliderTest, KeysMoveBySmallAndLargeChange) {
    Slider& s = show_slider(100, 10, 15);
    platform.click(thumb().x + 5, thumb().y + 5); // takes the focus, moves nothing
    struct Step {
        int key, value;
    };
    // From 100, Left gives 90 and PageUp 90 - 15 = 75, held at 80. The second PageUp changes
    // nothing and so raises no event: nine keys leave eight pairs in the log. PageDown gives 95,
    // and Right would give 105 but stops at 100.
    for (Step st : {Step{key::Left, 90}, Step{key::PageUp, 80}, Step{key::PageUp, 80},
                    Step{key::PageDown, 95}, Step{key::Right, 100}, Step{key::Home, 80},
                    Step{key::Down, 90}, Step{key::End, 100}, Step{key::Up, 90}}) {
        platform.key(st.key);
        app.run_for(0);
        EXPECT_EQ(s.Value(), st.value) << st.key;
    }
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Scroll 90", "Change 90", "Scroll 80", "Change 80", "Scroll 95", "Change 95",
                       "Scroll 100", "Change 100", "Scroll 80", "Change 80", "Scroll 90",
                       "Change 90", "Scroll 100", "Change 100", "Scroll 90", "Change 90"}));
}

TEST_F(SliderTest, PressOnTheChannelMovesLargeChangeTowardThePointer) {
    Slider& s = show_slider(90);
    const int y = thumb().y + 5;
    // 20 pixels from the left is on the channel before the thumb, which stands half way at 90, so
    // the press takes LargeChange off: 80.
    platform.move_mouse(origin().x + 20, y);
    platform.press_mouse();
    app.run_for(0);
    EXPECT_EQ(s.Value(), 80);
    // The press alone raises Scroll; Change waits for the release.
    EXPECT_EQ(log, (std::vector<std::string>{"Scroll 80"}));
    platform.release_mouse();
    app.run_for(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Scroll 80", "Change 80"}));
    // Now the thumb is at the left end and the pointer to its right, so the same 10 is added.
    platform.click(origin().x + 300, y);
    app.run_for(0);
    EXPECT_EQ(s.Value(), 90);
}

TEST_F(SliderTest, DraggingTheThumbScrollsThenChangesOnRelease) {
    Slider& s = show_slider(100, 1);
    // Five pixels into the thumb is the column of its value, so the pointer's column and value_x()
    // agree during the drag.
    const Point grip{thumb().x + 5, thumb().y + 5};
    platform.move_mouse(grip.x, grip.y);
    platform.press_mouse();
    // Half way along: 90; further left than the channel: the minimum.
    const int middle = origin().x + s.value_x(90);
    platform.move_mouse(middle, grip.y + 30); // off the slider: the drag goes on
    // One pixel is too little to reach another value, so it adds no second "Scroll 90" to the log.
    platform.move_mouse(middle + 1, grip.y);
    platform.move_mouse(origin().x - 50, grip.y);
    app.run_for(0);
    EXPECT_EQ(s.Value(), 80);
    platform.release_mouse();
    app.run_for(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Scroll 90", "Scroll 80", "Change 80"}));
    // The thumb comes to rest on the value, its left edge 5 pixels before value_x(), and not where
    // the pointer left it.
    EXPECT_EQ(thumb().x, origin().x + s.value_x(80) - 5);
}

TEST_F(SliderTest, TickMarksAtEveryTickFrequency) {
    Slider& s = show_slider();
    // From 80 to 100 in steps of 10 there are three marks, both ends included. A step of 5 gives
    // 80, 85, 90, 95 and 100, and since columns are counted, each mark must be one pixel wide.
    EXPECT_EQ(tick_columns(), (std::set<int>{s.value_x(80), s.value_x(90), s.value_x(100)}));
    EXPECT_EQ(s.value_x(90) - s.value_x(80), s.value_x(100) - s.value_x(90));
    s.SetTickFrequency(5);
    app.run_for(0);
    EXPECT_EQ(tick_columns().size(), 5u);
    s.SetTickStyle(TickStyle::None);
    app.run_for(0);
    EXPECT_TRUE(tick_columns().empty());
}

TEST_F(SliderTest, ThumbFollowsTheValueAndIsLitFromTheTopLeft) {
    Slider& s = show_slider();
    const Rect end = thumb();
    // The thumb stops 8 pixels short of the slider's side at both ends: its right edge at 317 for
    // the maximum, its left edge at 8 for the minimum.
    EXPECT_EQ(end.right(), origin().x + 325 - 8);
    EXPECT_EQ(at(end.x, end.y + 3), kLight);
    EXPECT_EQ(at(end.right() - 1, end.y + 3), kInk);
    s.SetValue(80);
    app.run_for(0);
    EXPECT_EQ(thumb().x, origin().x + 8);
    EXPECT_NE(at(end.x, end.y + 3), kLight) << "the old thumb is gone";
    // The point of the thumb narrows toward the ticks.
    const Rect t = thumb();
    EXPECT_EQ(at(t.x + 5, t.bottom() - 1), kInk);
    EXPECT_NE(at(t.x, t.bottom() - 1), kLight);
}

TEST_F(SliderTest, FocusIsMarkedAroundTheSlider) {
    show_slider();
    const Rect r = sld().form_bounds();
    // The top row of the slider has no ink without the focus. A dotted line inks every second
    // pixel, so 325 columns must give at least 325 / 2 - 1 = 161.
    auto dots = [&] { return count({r.x, r.y, r.width, 1}, kInk); };
    EXPECT_EQ(dots(), 0);
    platform.click(thumb().x + 5, thumb().y + 5);
    app.run_for(0);
    EXPECT_GE(dots(), r.width / 2 - 1);
}

} // namespace
} // namespace vx::testing::control_slider
