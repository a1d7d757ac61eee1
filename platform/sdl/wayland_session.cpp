#include "wayland_session.h"

#include <SDL_syswm.h>

#include <cstring>

#ifdef VX_HAVE_WAYLAND
#include <wayland-client.h>
#endif

namespace vx::wayland {

bool active() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}

SDL_DisplayMode device_mode(int display, const SDL_DisplayMode& current) {
    // SDL lists the output's own mode and, below it, sizes it can only emulate by scaling;
    // the list is sorted largest first.
    SDL_DisplayMode native{};
    if (SDL_GetDisplayMode(display, 0, &native) != 0 || native.w < current.w ||
        native.h < current.h)
        return current;
    SDL_DisplayMode m = current;
    m.w = native.w;
    m.h = native.h;
    return m;
}

void raise(SDL_Window* w) {
    if (!(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) return;
    SDL_RaiseWindow(w);
#ifdef VX_HAVE_WAYLAND
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_WAYLAND)
        wl_display_roundtrip(info.info.wl.display);
#endif
}

} // namespace vx::wayland
