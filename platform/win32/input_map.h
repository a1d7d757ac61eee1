#pragma once
// Windows' keyboard and mouse vocabulary as the classic codes the screens receive
// (runtime/keys.h). Pure functions: no window needed.
#include <cstdint>

namespace vx::win32 {

// The classic key code of a virtual-key code from WM_KEYDOWN/WM_KEYUP; 0 for the codes
// that are not keys (mouse buttons, the input method's placeholder) or have no classic code.
int classic_key_code(unsigned virtual_key);

// Shift mask (1 Shift, 2 Ctrl, 4 Alt) from which of the three keys are held.
int classic_shift_mask(bool shift, bool ctrl, bool alt);

// Mask of classic buttons held (1 left, 2 right, 4 middle) from a mouse message's MK_ flags.
int classic_buttons_held(uintptr_t mk_flags);

// The classic button (1 left, 2 right, 4 middle) a button message is about, 0 for others.
int classic_button(unsigned message);

// True for the messages of a second press within the double-click time.
bool is_double_click(unsigned message);

} // namespace vx::win32
