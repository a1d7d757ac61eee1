#include "x11_pointer.h"

#ifdef VX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_X11

bool pointer_position(SDL_Window* window, int& x, int& y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* d = info.info.x11.display;
    ::Window root = 0, child = 0;
    int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
    unsigned mask = 0;
    // The root of the window's own screen: False only when the pointer is on another one.
    if (!XQueryPointer(d, info.info.x11.window, &root, &child, &root_x, &root_y, &win_x, &win_y,
                       &mask))
        return false;
    x = root_x;
    y = root_y;
    return true;
}

#else

bool pointer_position(SDL_Window*, int&, int&) {
    return false;
}

#endif

} // namespace vx::x11
