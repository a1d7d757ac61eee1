#pragma once
// Translation of SDL's keyboard and mouse vocabulary to the classic codes the screens
// receive (runtime/keys.h). Pure functions: no display needed.
#include "runtime/keys.h"

#include <SDL.h>

namespace vx::sdl {

// The classic key code of a key, 0 for a key the program has no code for. Letters and
// digits follow the keyboard layout (the keycode); a letter key whose layout gives no
// Latin letter falls back to its position (the scancode), as the classic codes do.
int classic_key_code(SDL_Keycode sym, SDL_Scancode scancode);

using vx::control_character;

// Shift mask (1 Shift, 2 Ctrl, 4 Alt) of SDL's modifier state.
int classic_shift_mask(Uint16 mod);

// Classic button number (1 left, 2 right, 4 middle) of an SDL button; 0 for the others.
int classic_button(Uint8 sdl_button);

// Mask of classic buttons held, from SDL's button state mask.
int classic_buttons_held(Uint32 sdl_state);

} // namespace vx::sdl
