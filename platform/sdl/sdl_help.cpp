#include "platform/sdl/sdl_platform.h"

namespace vx {

void SdlPlatform::show_help(const HelpRequest& request) {
    if (const std::string error = help_.send(request); !error.empty())
        SDL_Log("vexilune: %s", error.c_str());
}

} // namespace vx
