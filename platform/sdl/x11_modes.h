#pragma once
// The display server's own order of the display modes. SDL sorts the modes it lists
// (largest first); under X11 the server (RandR) lists each output's modes in an order of
// its own, preferred modes first, and that is the order the program shows them in. SDL's
// values are kept as they are, so they stay comparable with SDL's current mode.
#include "runtime/platform.h"

#include <SDL.h>

#include <vector>

namespace vx::x11 {

// The modes in the order the X server lists them for the output shown at bounds (screen
// coordinates); modes the server does not name keep their place after those it does. The
// list unchanged when the server cannot be asked (no X11, no RandR, no such output).
std::vector<DisplayMode> in_server_order(std::vector<DisplayMode> modes, SDL_Rect bounds);

// Places modes in the order of server, a list of (width, height, refresh) as the server
// gives them: each server entry takes the first unplaced mode of that size with the same
// rate (or one off, as rates are rounded differently), the rest follow in their order.
std::vector<DisplayMode> order_like(std::vector<DisplayMode> modes,
                                    const std::vector<DisplayMode>& server);

} // namespace vx::x11
