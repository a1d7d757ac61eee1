#pragma once

namespace vx {
// Makes the runtime's own control kinds known to window layouts.
void register_standard_controls();
} // namespace vx
