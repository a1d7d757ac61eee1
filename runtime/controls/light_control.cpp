/*
 * Drawing goes to the sprite, which is given paint() as a callback; changed() invalidates both the
 * sprite's look and the control's place on the form.
 */
#include "runtime/controls/light_control.h"

namespace vx {

void LightControl::render(Image& target, Point origin, Rect clip) {
    sprite_.render(target, origin, clip, {bounds().width, bounds().height},
                   [this](Surface& s) { paint(s); });
}

void LightControl::SetEnabled(bool e) {
    if (e == Enabled()) return;
    Control::SetEnabled(e);
    changed();
}

void LightControl::changed() {
    sprite_.invalidate();
    invalidate();
}

} // namespace vx
