#pragma once
// What differs when SDL runs as a native Wayland client. The compositor scales the desktop
// (by 2, by 1.5, ...): SDL reports the display's size in logical units, and the monitor's
// real size appears only as its largest mode.
#include <SDL.h>

namespace vx::wayland {

// True when SDL's video driver is Wayland's.
bool active();

// The monitor's own mode behind current (SDL's logical one): its pixel size, with current's
// format and rate.
SDL_DisplayMode device_mode(int display, const SDL_DisplayMode& current);

// Raises a shown window and waits until the compositor has had the request. SDL asks for
// activation in two steps (a token, then the activation); when the second lands after the
// window has been hidden, a compositor can fall over a surface that has no window any more.
// A hidden window is left alone.
void raise(SDL_Window* w);

} // namespace vx::wayland
