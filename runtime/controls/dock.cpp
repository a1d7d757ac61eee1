/*
 * Works out one rectangle from the form's pixel size and the control's present bounds, then
 * applies it with set_bounds. Nothing is remembered, so the caller docks again after either size
 * changes.
 */
#include "runtime/controls/dock.h"

#include "runtime/form.h"

namespace vx {

void dock(Control& c, Align a) {
    Form* f = c.form();
    if (a == Align::None || !f || c.container() || f->pixel_width() <= 0) return;
    const int fw = f->pixel_width(), fh = f->pixel_height();
    Rect r = c.bounds();
    switch (a) {
    case Align::Top:
        r = {0, 0, fw, r.height};
        break;
    case Align::Bottom:
        // A bar 20 pixels high on a form 300 high gets y 280.
        r = {0, fh - r.height, fw, r.height};
        break;
    case Align::Left:
        r = {0, 0, r.width, fh};
        break;
    case Align::Right:
        r = {fw - r.width, 0, r.width, fh};
        break;
    case Align::None:
        break;
    }
    c.set_bounds(r);
}

} // namespace vx
