#pragma once

namespace vx {
// Makes the program's own controls known to window layouts.
void register_widgets();
} // namespace vx
