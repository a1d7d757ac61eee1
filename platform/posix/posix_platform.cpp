/*
 * Forwards outside-program and clock calls to stateless free functions; only the instance lock
 * lives in the object.
 */
#include "posix_platform.h"

#include "programs.h"
#include "wall_clock.h"

namespace vx::posix {

double PosixPlatform::seconds_since_midnight() {
    // Without posix:: the name would find this member and recurse endlessly.
    return posix::seconds_since_midnight();
}

bool PosixPlatform::acquire_single_instance(const std::string& name) {
    return instance_lock_.acquire(name);
}

std::string PosixPlatform::launch(const std::vector<std::string>& argv) {
    // May block up to 400 ms watching for an early failure, unlike open_url.
    return launch_tool(argv);
}

std::string PosixPlatform::open_url(const std::string& url) {
    return posix::open_url(url);
}

std::string PosixPlatform::find_program(const std::string& name) {
    return posix::find_program(name);
}

} // namespace vx::posix
