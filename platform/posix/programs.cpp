#include "programs.h"

#include "launcher.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace vx::posix {

// Long enough for a desktop tool that cannot start (no session bus, no display, an unknown
// page) to say so by its exit status; short enough not to be felt.
constexpr int kLaunchWatchMs = 400;

std::string launch_tool(const std::vector<std::string>& argv) {
    return launch_program(argv, kLaunchWatchMs);
}

std::string open_url(const std::string& url) {
    return launch_program({"xdg-open", url});
}

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    // posix_spawnp's own default when PATH is unset.
    return find_on_path(name, path ? path : "/bin:/usr/bin");
}

std::string executable_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : exe.substr(0, slash);
}

} // namespace vx::posix
