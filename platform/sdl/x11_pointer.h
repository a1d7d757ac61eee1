#pragma once
// The pointer's place asked of the X server itself. SDL's global pointer position under X11
// is a cache that only XInput2 raw motion refreshes, and pointers moved through XTEST
// (xdotool, VNC and remote-desktop servers) send none here: the cache keeps the place of the
// last button press, so a control would go on believing the pointer is over it.
#include <SDL.h>

namespace vx::x11 {

// The pointer in root-window (SDL global) coordinates, asked through w's display; false
// when w is no X11 window.
bool pointer_position(SDL_Window* w, int& x, int& y);

} // namespace vx::x11
