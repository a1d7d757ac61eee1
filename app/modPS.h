#pragma once
// The keys every pattern screen shares: Shift toggles the options panel, Escape and Space
// close the screen, F2 to F9 jump to the eight tagged patterns.
#include "runtime/control.h"

namespace vx {

// KeyCode is set to 0 when Shift was used on the panel. panel is the screen's options
// panel or null; unload says whether Escape and Space unload (true) or hide the screen.
void PatternKeyDown(int& KeyCode, Control* panel, const bool& unload);

// Shows, modeless, the pattern screen whose Tag is the function-key code tag (113 to
// 120); F9's purity screen turns red first. A code no screen has is ignored.
void ShowScreenWithTag(int tag);

} // namespace vx
