#pragma once
// Windows of the help viewer owned by the program's full-screen window, across the two
// processes: the program hands over its window's X11 id, the viewer makes its windows
// transient for that window and members of its window group. Window managers keep a
// full-screen window above the desktop's panels only while it or such a window has the
// focus. Without X11 there is no id to hand over and nothing is done.
#include <SDL.h>

#include <cstdint>

namespace vx::x11 {

// The window's X11 id; 0 when it is no X11 window.
uint64_t window_id(SDL_Window* window);

// Makes window a dialog of the other program's window owner (an X11 id, 0 for none). False
// when window is no X11 window or the owner has gone (which ends nothing).
bool set_foreign_owner(SDL_Window* window, uint64_t owner);

} // namespace vx::x11
