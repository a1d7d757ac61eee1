/*
 * Both calls first get SDL's native handles for the window and give 0 or false unless those are
 * X11's.
 */
#include "x11_owner.h"

#ifdef VX_HAVE_X11
#include "platform/xlib/xlib_support.h"

#include <SDL_syswm.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_X11

namespace {

bool x11_of(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version to learn which layout of info the caller was built with, so it is set
    // before the query.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

uint64_t window_id(SDL_Window* window) {
    SDL_SysWMinfo info;
    return x11_of(window, info) ? info.info.x11.window : 0;
}

bool set_foreign_owner(SDL_Window* window, uint64_t owner) {
    SDL_SysWMinfo info;
    if (!x11_of(window, info)) return false;
    return xlib::set_foreign_owner(info.info.x11.display, info.info.x11.window, owner);
}

#else

uint64_t window_id(SDL_Window*) {
    return 0;
}

bool set_foreign_owner(SDL_Window*, uint64_t) {
    return false;
}

#endif

} // namespace vx::x11
