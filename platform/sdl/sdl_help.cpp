#include "help_client.h"
#include "platform/sdl/sdl_platform.h"

namespace vx {

// The viewer sits beside the program. The client lives until the program ends; its end of
// the channel closes then and the viewer ends with it.
void SdlPlatform::show_help(const HelpRequest& request) {
    static sdl::HelpClient client({program_folder() + "/vexilune-help"});
    if (const std::string error = client.send(request); !error.empty())
        SDL_Log("vexilune: %s", error.c_str());
}

} // namespace vx
