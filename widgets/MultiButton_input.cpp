// The button's input: hover and pressed looks, clicks, option groups, and the timer that
// notices the pointer has left (no event arrives once it is over another control).
#include "widgets/MultiButton.h"

#include "runtime/application.h"
#include "runtime/form.h"

#include <exception>

namespace vx {

bool MultiButton::IsMouseOver() const {
    Application* a = app();
    if (!a) return false;
    const Point p = a->platform().cursor_position();
    const Rect r = screen_bounds();
    const double x = p.x - r.x, y = p.y - r.y;
    // Both ends count: the column right of the control and the row below it are "over".
    return x >= 0 && x <= surface_.ScaleWidth() && y >= 0 && y <= surface_.ScaleHeight();
}

void MultiButton::on_mouse_move(int buttons, int shift, int x, int y) {
    mMouseDown = buttons == mouse::Left;
    if (!mMouseOver && redraw_on_hover_ && IsMouseOver()) {
        mMouseOver = true;
        RedrawControl();
        start_check();
    }
    MouseMove(buttons, shift, event_x(x), event_y(y));
}

void MultiButton::on_mouse_down(int button, int shift, int x, int y) {
    MouseDown(button, shift, event_x(x), event_y(y));
    if (redraw_on_hover_) {
        mMouseDown = button == mouse::Left;
        RedrawControl();
    }
}

void MultiButton::on_mouse_up(int button, int shift, int x, int y) {
    if (redraw_on_hover_) {
        mMouseDown = false;
        RedrawControl();
    }
    MouseUp(button, shift, event_x(x), event_y(y));
}

void MultiButton::on_click() {
    mInClick = true;
    DoClick();
    mInClick = false;
    start_check();
}

void MultiButton::on_access_key() {
    on_click();
}

void MultiButton::on_dbl_click() {
    DoClick();
}

void MultiButton::on_focus_enter() {
    if (button_mode_ != button_mode::Frame || !app()) return;
    // A frame passes the focus straight on. A window whose only focusable controls are
    // frames would pass it round for ever; one lap is enough.
    static size_t passes = 0;
    if (passes > form()->Controls().size()) return;
    ++passes;
    app()->SendKeys("{TAB}");
    --passes;
}

void MultiButton::on_shown() {
    RedrawControl();
}

void MultiButton::on_resized() {
    if (loading_) {
        resized_while_loading_ = true;
        return;
    }
    RedrawControl();
}

void MultiButton::DoClick() {
    mMouseOver = false; // the hover look returns with the next pointer move
    // Set directly: the host's Click sees the new value, and the group is handled below.
    if (!option_name_.empty() && button_mode_ == button_mode::Check)
        value_ = true;
    else
        value_ = !value_;
    RedrawControl();
    if (button_mode_ == button_mode::Check) UncheckSiblings();
    Click();
}

// Switches off the first other checked member of the group, in the host window's control
// order; at most one per call.
void MultiButton::UncheckSiblings() {
    if (option_name_.empty() || !form()) return;
    for (Control* c : form()->Controls()) {
        if (c->TypeName() != kTypeName || c == this) continue;
        auto* other = dynamic_cast<MultiButton*>(c);
        if (!other || other->option_name_ != option_name_ || !other->value_) continue;
        try {
            other->SetValue(false);
        } catch (const std::exception&) {
            // Trouble in the other control's host handler must not stop this click.
        }
        return;
    }
}

void MultiButton::on_check_tick() {
    if (IsMouseOver()) return;
    timCheck_.SetEnabled(false);
    mMouseOver = false;
    mMouseDown = false;
    RedrawControl();
    MouseOut();
}

} // namespace vx
