/*
 * Remembers the shape and show count and calls the platform only when the outcome changes; a new
 * screen pointer takes effect at the next update.
 */
#include "mouse_cursor.h"

#include "form.h"

namespace vx {

int MouseCursor::show(bool show) {
    const bool was_visible = count_ >= 0;
    count_ += show ? 1 : -1;
    const bool visible = count_ >= 0;
    if (visible != was_visible) platform_.set_cursor_visible(visible);
    return count_;
}

void MouseCursor::update(const Form* active, Point p) {
    int shape = screen_pointer_;
    const Picture* icon = nullptr;
    if (shape == 0 && active) {
        // The innermost control with a nonzero pointer wins, then its containers, and last the
        // form.
        for (Control* k = active->control_at(p); k && shape == 0; k = k->container())
            if (k->MousePointer() != 0) shape = k->MousePointer(), icon = &k->MouseIcon();
        if (shape == 0) shape = active->MousePointer(), icon = &active->MouseIcon();
    }
    if (shape == shape_ && icon == icon_) return;
    shape_ = shape;
    icon_ = icon;
    // Custom without an image, as from the screen pointer, falls back to Default.
    constexpr int custom = static_cast<int>(Cursor::Custom);
    if (shape == custom && icon && icon->has_image())
        platform_.set_custom_cursor(*icon, icon->hotspot());
    else
        platform_.set_cursor(shape == custom ? Cursor::Default : static_cast<Cursor>(shape),
                             nullptr, {});
}

} // namespace vx
