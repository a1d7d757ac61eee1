// Finding the desktop's programs: the folders of PATH, as the launcher searches them.
#include "launcher.h"
#include "sdl_platform.h"

#include <cstdlib>

namespace vx {

std::string SdlPlatform::find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    // posix_spawnp's own default when PATH is unset.
    return sdl::find_on_path(name, path ? path : "/bin:/usr/bin");
}

} // namespace vx
