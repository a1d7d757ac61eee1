#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/x11_owner.h"

namespace vx {

void SdlPlatform::show_help(const HelpRequest& request) {
    // The viewer's windows belong to the full-screen window: while one of them has the
    // focus the desktop's panels stay behind it.
    const Window* owner = find(request.owner);
    for (const auto& [id, w] : windows_)
        if (w.fullscreen) owner = &w;
    help_.set_owner(owner ? x11::window_id(owner->sdl) : 0);
    if (const std::string error = help_.send(request); !error.empty())
        SDL_Log("vexilune: %s", error.c_str());
}

void SdlPlatform::set_foreign_owner(WindowId id, uint64_t handle) {
    if (Window* w = find(id)) x11::set_foreign_owner(w->sdl, handle);
}

} // namespace vx
