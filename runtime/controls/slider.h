#pragma once
// The horizontal slider (trackbar) of the common controls: a sunken channel, a thumb that
// points at its tick marks, and whole-number values from Min to Max. The thumb follows the
// pointer while dragged; a press on the channel moves LargeChange toward the pointer; the
// arrow keys move SmallChange, PageUp/PageDown LargeChange, Home/End to the ends. Each move
// by the user raises Scroll; Change follows when the move is over (the button released, the
// key handled) and whenever the program sets Value.
#include "runtime/controls/painted_control.h"

#include <algorithm>

namespace vx {

enum class TickStyle { BottomRight = 0, TopLeft = 1, Both = 2, None = 3 };

class Slider : public PaintedControl {
public:
    explicit Slider(std::string name, int index = -1);

    bool can_focus() const override { return true; }

    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Value() const { return value_; }
    // Clamped to Min .. Max; raises Change when the value changes.
    void SetValue(int v);
    int SmallChange() const { return small_; }
    void SetSmallChange(int v) { small_ = v; }
    int LargeChange() const { return large_; }
    void SetLargeChange(int v) { large_ = v; }
    int TickFrequency() const { return tick_frequency_; }
    void SetTickFrequency(int v);
    vx::TickStyle TickStyle() const { return tick_style_; }
    void SetTickStyle(vx::TickStyle s);

    EventHandler<> Scroll;
    EventHandler<> Change;

    // --- geometry, in the control's pixels ----------------------------------------------------
    Rect thumb_rect() const;
    Rect channel_rect() const;
    // The column a value's thumb centre sits on, where its tick mark is drawn.
    int value_x(int v) const;

    const PropertyTable<Control>& properties() const override;
    void loaded() override;
    void on_mouse_down(int button, int shift, int x, int y) override;
    void on_mouse_move(int buttons, int shift, int x, int y) override;
    void on_mouse_up(int button, int shift, int x, int y) override;
    void on_key_down(int key, int shift) override;
    void on_focus_enter() override { request_paint(); }
    void on_focus_leave() override { request_paint(); }

protected:
    void paint() override;

private:
    struct Layout {
        int thumb_top, thumb_height, body_height; // body: the part above (or below) the point
        int ticks_below, ticks_above;             // first row of each tick band, -1 for none
    };
    Layout layout() const;
    int lo() const { return std::min(min_, max_); }
    int hi() const { return std::max(min_, max_); }
    int value_at(int x) const;
    // A move by the user: Scroll when the value changes.
    bool user_move(int v);
    void paint_thumb(const Rect& r, const Layout& l);
    void paint_ticks(const Layout& l);

    int min_ = 0, max_ = 10, value_ = 0;
    int small_ = 1, large_ = 5, tick_frequency_ = 1;
    vx::TickStyle tick_style_ = vx::TickStyle::BottomRight;
    bool dragging_ = false;
    int grab_ = 0;           // pointer offset from the thumb's centre while dragging
    int value_at_press_ = 0; // for Change when the button is released
    bool pressed_ = false;
};

} // namespace vx
