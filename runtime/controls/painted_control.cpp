/*
 * Redraws a control's picture when take_damage() or render() needs it, however many changes asked
 * for that since.
 */
#include "runtime/controls/painted_control.h"

namespace vx {

void PaintedControl::paint_if_needed() {
    if (!needs_paint_) return;
    // Cleared before paint(), so a request made while painting survives for the next pass.
    needs_paint_ = false;
    paint();
    canvas_.add_damage(canvas_.image().rect());
}

Rect PaintedControl::take_damage() {
    paint_if_needed();
    return canvas_.take_damage();
}

void PaintedControl::render(Image& target, Point origin, Rect clip) {
    paint_if_needed();
    Control::render(target, origin, clip);
}

void PaintedControl::SetEnabled(bool e) {
    if (e == Enabled()) return;
    Control::SetEnabled(e);
    request_paint();
}

} // namespace vx
