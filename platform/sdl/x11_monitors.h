#pragma once
// The monitors of an X screen as RandR lists them: each output, and the monitors the
// desktop's owner defined (one wide output shown as two, two tiles shown as one). SDL knows
// only the outputs, so a screen split into monitors is one display to it.
#include <SDL.h>

#include <optional>
#include <vector>

namespace vx::x11 {

// The active monitor that holds the point (screen coordinates); nothing when the program
// does not run on X11, the server cannot list monitors, or no monitor holds the point.
std::optional<SDL_Rect> monitor_at(SDL_Point p);

// The active monitors in the order the server lists them (as `xrandr --listmonitors` does);
// empty when the program does not run on X11 or the server cannot list monitors.
std::vector<SDL_Rect> monitors();

// The pointer's place on the default screen, asked of the server itself (SDL's idea of it
// is stale until a window of ours has seen the pointer), and the monitor under it.
struct PointerPlace {
    SDL_Point pointer{};
    std::optional<SDL_Rect> monitor;
};
std::optional<PointerPlace> pointer_place();

} // namespace vx::x11
