/*
 * Maps a slider's value to a thumb position and back, draws channel, ticks and thumb, and moves
 * the value by mouse and keys. layout() settles the vertical measures and value_x() the horizontal
 * ones, and both drawing and hit testing use them. The program's SetValue() raises Change at once,
 * while user input goes through user_move(), which raises Scroll; Change follows when the button
 * is released or after the key's move.
 */
#include "runtime/controls/slider.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"
#include "runtime/form.h"
#include "runtime/keys.h"
#include "runtime/rounding.h"

#include <algorithm>

namespace vx {

namespace {
constexpr int kMargin = 8; // from the control's sides to the channel's ends
constexpr int kThumbWidth = 11;
constexpr int kHalf = kThumbWidth / 2; // also the height of the thumb's point
constexpr int kTop = 3; // above the thumb or the upper ticks: room for the focus mark
constexpr int kBottom = 2;
constexpr int kTickBand = 4; // one blank row and a tick three rows long
constexpr int kTickLength = 3;
constexpr int kChannelHeight = 4;
} // namespace

Slider::Slider(std::string name, int index) : PaintedControl("Slider", std::move(name), index) {}

// --- values ---------------------------------------------------------------------------------

void Slider::SetMin(int v) {
    min_ = v;
    // The new range may exclude the old value, which is then pulled in without raising Change.
    value_ = std::clamp(value_, lo(), hi());
    request_paint();
}

void Slider::SetMax(int v) {
    max_ = v;
    value_ = std::clamp(value_, lo(), hi());
    request_paint();
}

void Slider::SetValue(int v) {
    // Clamped before the comparison, so asking for more than the maximum while already there
    // raises nothing.
    v = std::clamp(v, lo(), hi());
    if (v == value_) return;
    value_ = v;
    request_paint();
    Change();
}

void Slider::SetTickFrequency(int v) {
    tick_frequency_ = v;
    request_paint();
}

void Slider::SetTickStyle(vx::TickStyle s) {
    tick_style_ = s;
    request_paint();
}

// Returns whether the value really moved, which on_key_down() uses to decide on Change.
bool Slider::user_move(int v) {
    v = std::clamp(v, lo(), hi());
    if (v == value_) return false;
    value_ = v;
    request_paint();
    Scroll();
    return true;
}

// --- geometry -------------------------------------------------------------------------------

Slider::Layout Slider::layout() const {
    const int h = bounds().height;
    // The two -1 values mean no tick row on that side; paint_ticks() tests for them.
    Layout l{kTop, 0, 0, -1, -1};
    int room = h - kTop - kBottom;
    const bool above = tick_style_ == vx::TickStyle::TopLeft || tick_style_ == vx::TickStyle::Both;
    const bool below =
        tick_style_ == vx::TickStyle::BottomRight || tick_style_ == vx::TickStyle::Both;
    if (above) {
        l.ticks_above = kTop;
        l.thumb_top += kTickBand;
        room -= kTickBand;
    }
    if (below) room -= kTickBand;
    // The thumb takes the room left, from 10 to 21 pixels. At a height of 40 with ticks below, 40
    // - 3 - 2 - 4 = 31 is cut to 21, and the ticks start at 3 + 21 + 1 = 25.
    l.thumb_height = std::clamp(room, 2 * kHalf, 21);
    if (below) l.ticks_below = l.thumb_top + l.thumb_height + 1;
    // A thumb with ticks on one side points at them.
    const bool pointed = above != below;
    // The point is part of the thumb's height: of 21 rows, 16 are body and 5 are point.
    l.body_height = pointed ? l.thumb_height - kHalf : l.thumb_height;
    return l;
}

int Slider::value_x(int v) const {
    // Half a thumb inside the channel's end, so the thumb at either end of the range stays over
    // the channel.
    const int x_min = kMargin + kHalf;
    const int x_max = bounds().width - 1 - kMargin - kHalf;
    // An empty range would divide by zero below.
    if (hi() == lo()) return x_min;
    // At a width of 127 the centre runs from 13 to 113, so value 3 of 0 to 10 lies at 43. The
    // product is taken in double, where a wide range cannot overflow an int.
    return x_min + CLng(static_cast<double>(v - lo()) * (x_max - x_min) / (hi() - lo()));
}

int Slider::value_at(int x) const {
    const int x_min = kMargin + kHalf;
    const int x_max = bounds().width - 1 - kMargin - kHalf;
    // A slider too narrow for the thumb to travel answers the lowest value.
    if (x_max <= x_min) return lo();
    const double v = lo() + static_cast<double>(x - x_min) * (hi() - lo()) / (x_max - x_min);
    // The nearest value wins: with the same numbers x = 47 is 3.4 and gives 3. Positions beyond
    // the ends are clamped, so a drag may leave the control.
    return std::clamp(CLng(v), lo(), hi());
}

Rect Slider::thumb_rect() const {
    const Layout l = layout();
    return {value_x(value_) - kHalf, l.thumb_top, kThumbWidth, l.thumb_height};
}

Rect Slider::channel_rect() const {
    const Layout l = layout();
    // With ticks above, the point takes the first rows of the thumb and the body starts below it.
    // The channel is centred on the body, not on the whole thumb.
    const int body_top = tick_style_ == vx::TickStyle::TopLeft ? l.thumb_top + kHalf : l.thumb_top;
    return {kMargin, body_top + l.body_height / 2 - kChannelHeight / 2,
            std::max(0, bounds().width - 2 * kMargin), kChannelHeight};
}

// --- drawing --------------------------------------------------------------------------------

// The classic thumb: a raised block, or with ticks on one side a block with a point toward
// them, lit from the top left.
void Slider::paint_thumb(const Rect& r, const Layout& l) {
    Image& img = canvas().image();
    const Colour face = resolve_colour(sys::ButtonFace);
    const Colour light = resolve_colour(sys::ButtonHighlight);
    const Colour shadow = resolve_colour(sys::ButtonShadow);
    const Colour dark = resolve_colour(sys::DarkShadow3D);
    // Equal heights mean no point: ticks on both sides or on neither.
    if (l.body_height == l.thumb_height) {
        img.fill_rect(r, face);
        bevel::edge(img, r, bevel::Edge::Raised, r);
        return;
    }
    const bool down = tick_style_ == vx::TickStyle::BottomRight;
    const int body_top = down ? r.y : r.y + kHalf;
    const int x0 = r.x, x1 = r.right() - 1;
    img.fill_rect({x0, body_top, kThumbWidth, l.body_height}, face);
    for (int y = body_top; y < body_top + l.body_height; ++y) {
        img.set(x0, y, light);
        img.set(x1 - 1, y, shadow);
        img.set(x1, y, dark);
    }
    // The flat edge away from the point.
    if (down)
        img.fill_rect({x0, body_top, kThumbWidth - 1, 1}, light);
    else {
        // Drawn over the side lines, so shadow and dark run along the bottom when the point is at
        // the top.
        img.fill_rect({x0 + 1, body_top + l.body_height - 2, kThumbWidth - 2, 1}, shadow);
        img.fill_rect({x0, body_top + l.body_height - 1, kThumbWidth, 1}, dark);
    }
    // Each row of the point is a pixel narrower on both sides: 9, 7, 5, 3 and 1 wide.
    for (int k = 1; k <= kHalf; ++k) {
        const int y = down ? body_top + l.body_height - 1 + k : body_top - k;
        const int left = x0 + k, right = x1 - k;
        img.fill_rect({left, y, right - left + 1, 1}, face);
        img.set(left, y, light);
        // Skipped at the tip, where left and right are the same pixel and this would fall outside
        // the point.
        if (right - 1 > left) img.set(right - 1, y, shadow);
        img.set(right, y, dark);
    }
}

void Slider::paint_ticks(const Layout& l) {
    // A frequency of 0 or less steps over the whole range, leaving a tick at each end.
    const int step = tick_frequency_ > 0 ? tick_frequency_ : hi() - lo();
    auto tick = [&](int v) {
        const int x = value_x(v);
        if (l.ticks_above >= 0)
            canvas().FillRect({x, l.ticks_above, 1, kTickLength}, sys::ButtonText);
        if (l.ticks_below >= 0)
            canvas().FillRect({x, l.ticks_below, 1, kTickLength}, sys::ButtonText);
    };
    // Ticks closer than a pixel apart would only paint the channel's width black.
    if (step > 0 && (hi() - lo()) / step <= bounds().width)
        for (int v = lo(); v < hi(); v += step) tick(v);
    // Drawn apart from the loop, so the end has its tick even when the step misses it: 0 to 10 by
    // 4 gives 0, 4, 8 and 10.
    tick(hi());
}

void Slider::paint() {
    Surface& s = canvas();
    s.FillRect(area(), sys::ButtonFace);
    const Layout l = layout();
    const Rect channel = channel_rect();
    bevel::edge(s.image(), channel, bevel::Edge::Sunken, channel);
    if (tick_style_ != vx::TickStyle::None) paint_ticks(l);
    // After the channel, which the thumb has to cover.
    paint_thumb(thumb_rect(), l);
    if (form() && form()->focused_control() == this)
        bevel::focus_rect(s.image(), area(), sys::ButtonText, area());
}

// --- input ----------------------------------------------------------------------------------

void Slider::on_mouse_down(int button, int shift, int x, int y) {
    if (button == mouse::Left) {
        pressed_ = true;
        // Remembered so that the release can tell whether the whole gesture changed the value.
        value_at_press_ = value_;
        const Rect thumb = thumb_rect();
        if (thumb.contains({x, y})) {
            dragging_ = true;
            // The pointer's distance from the thumb's centre; taking it off in on_mouse_move()
            // keeps the thumb from jumping when a drag begins.
            grab_ = x - value_x(value_);
        } else {
            // A press beside the thumb moves one large step towards the pointer and starts no
            // drag.
            user_move(x < thumb.x ? value_ - large_ : value_ + large_);
        }
    }
    Control::on_mouse_down(button, shift, x, y);
}

void Slider::on_mouse_move(int buttons, int shift, int x, int y) {
    if (dragging_ && (buttons & mouse::Left)) user_move(value_at(x - grab_));
    Control::on_mouse_move(buttons, shift, x, y);
}

void Slider::on_mouse_up(int button, int shift, int x, int y) {
    if (button == mouse::Left && pressed_) {
        pressed_ = dragging_ = false;
        // One Change for the whole gesture, however many Scroll events it raised, and none when
        // the thumb was dragged back to where it started.
        if (value_ != value_at_press_) Change();
    }
    Control::on_mouse_up(button, shift, x, y);
}

void Slider::on_key_down(int key, int shift) {
    int k = key;
    KeyDown(k, shift);
    // The targets below may pass the ends, since user_move() clamps them; at an end the key then
    // raises neither Scroll nor Change.
    int to = value_;
    switch (k) {
    case key::Left:
    case key::Up:
        to = value_ - small_;
        break;
    case key::Right:
    case key::Down:
        to = value_ + small_;
        break;
    case key::PageUp:
        to = value_ - large_;
        break;
    case key::PageDown:
        to = value_ + large_;
        break;
    case key::Home:
        to = lo();
        break;
    case key::End:
        to = hi();
        break;
    default:
        return;
    }
    if (user_move(to)) Change();
}

// Min, Max and Value may come in any order: they are stored as read and the value is
// brought into range once all are known (loaded). Every key of the slider's own repaints it.
const PropertyTable<Control>& Slider::properties() const {
    auto repainting = [](Property<Control> p) {
        // The original loader is moved into the lambda before the wrapper takes its place, so the
        // wrapper can still call it and then ask for the repaint.
        p.load = [load = std::move(p.load)](Control& c, std::string_view v) {
            load(c, v);
            static_cast<Slider&>(c).request_paint();
        };
        return p;
    };
    static const PropertyTable<Control> table(
        PaintedControl::properties(),
        {
            repainting(prop::field("Min", &Slider::min_)),
            repainting(prop::field("Max", &Slider::max_)),
            repainting(prop::field("Value", &Slider::value_)),
            repainting(prop::set("SmallChange", &Slider::SetSmallChange)),
            repainting(prop::set("LargeChange", &Slider::SetLargeChange)),
            repainting(prop::set("TickFrequency", &Slider::SetTickFrequency)),
            repainting(
                prop::set("TickStyle", &Slider::SetTickStyle, prop::clamped<vx::TickStyle, 0, 3>)),
        });
    return table;
}

void Slider::loaded() {
    // Loading through SetValue() would cut a Value read before its Max to the range known so far.
    // Clamping here, after the keys are read, avoids that and raises no Change.
    value_ = std::clamp(value_, lo(), hi());
}

} // namespace vx
