#pragma once
// The classic Align property: a control that sticks to one edge of its form, across its
// whole width (top, bottom) or height (left, right), keeping its own other dimension.
#include "runtime/control.h"

namespace vx {

enum class Align { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

// Places c against the edge of its form's client area; nothing for Align::None, a control
// inside a container, or a form not yet sized.
void dock(Control& c, Align a);

} // namespace vx
