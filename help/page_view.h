#pragma once
// The reading area of a help window: shows a laid-out topic from its scroll position, with
// a scroll bar at the right when the page is taller than the view. Scrolls by the wheel,
// the arrow and page keys, Home and End, and clicks or drags on the scroll bar; a click on
// a link reports the link's context number.
#include "help/page_layout.h"
#include "runtime/controls/painted_control.h"

#include <functional>

namespace vx::help {

class PageView : public PaintedControl {
public:
    static constexpr int kScrollBarWidth = 14;
    static constexpr int kWheelLines = 3;

    explicit PageView(std::string name);

    // Shows topic from scroll position scroll (clamped).
    void set_topic(const Topic& topic, int scroll = 0);
    const Topic& topic() const { return topic_; }
    const PageLayout& layout() const { return layout_; }
    int scroll() const { return scroll_; }
    void set_scroll(int y);
    int max_scroll() const;

    // A link was clicked: its context number.
    std::function<void(int)> on_link;

    bool can_focus() const override { return true; }
    void on_wheel(int notches) override;
    void on_key_down(int key, int shift) override;
    void on_mouse_down(int button, int shift, int x, int y) override;
    void on_mouse_move(int buttons, int shift, int x, int y) override;
    void on_mouse_up(int button, int shift, int x, int y) override;
    void on_resized() override;

protected:
    void paint() override;

private:
    int page_height() const { return bounds().height; } // the part of the page in view
    Rect track() const;
    Rect thumb() const;
    void relayout();

    Topic topic_;
    PageLayout layout_;
    int scroll_ = 0;
    int pressed_link_ = 0;
    int drag_from_ = -1; // pointer y where a thumb drag began, -1 when none
    int drag_scroll_ = 0;
};

} // namespace vx::help
