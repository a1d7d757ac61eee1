#pragma once
// Full-screen under X11 through the window manager's own protocol (the _NET_WM_STATE
// hint). SDL's own switch waits up to 100 ms for a change of geometry that never comes
// when the window is already as large as the display or no window manager runs, and that
// wait would fall between the splash and the main window.
#include <SDL.h>

namespace vx::x11 {

// True when w is an X11 window and the hint could be given.
bool set_fullscreen(SDL_Window* w, bool on);

} // namespace vx::x11
