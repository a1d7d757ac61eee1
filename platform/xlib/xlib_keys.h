#pragma once
// Translation of X's keyboard and pointer vocabulary to the classic codes the screens
// receive (runtime/keys.h). Pure functions: no display needed.
#include <cstdint>

namespace vx::xlib {

// The classic key code of a key, 0 for a key the program has no code for. sym is the key's
// symbol without Shift (level 0 of its group), keycode the server's number of the key: a
// letter key whose layout gives no Latin letter falls back to its place on the keyboard
// (evdev's numbering, which Xorg, Xwayland and Xvfb use), as the classic codes do.
int classic_key_code(unsigned long sym, unsigned keycode);

// The character that a key of this symbol (with the modifiers applied) types, 0 for none:
// Latin-1 and Unicode symbols, the keypad's digits and signs. (The programs on this backend
// take no text in other scripts.)
int typed_character(unsigned long sym);

// Shift mask (1 Shift, 2 Ctrl, 4 Alt) of an X event's modifier state.
int classic_shift_mask(unsigned state);

// The change a modifier key makes to the shift mask as it goes down (X reports the state
// from before the event): 0 for other keys.
int shift_of_key(int classic_code);

// Classic button number (1 left, 2 right, 4 middle) of an X button; 0 for the others.
int classic_button(unsigned x_button);

// Wheel notches of an X button (4 away from the user, 5 towards); 0 for other buttons.
int wheel_notches(unsigned x_button);

} // namespace vx::xlib
