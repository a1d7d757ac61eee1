/*
 * Gives local seconds since midnight, fraction included: 01:02:03.5 becomes 3600 + 120 + 3.5 =
 * 3723.5.
 */
#include "wall_clock.h"

#include <ctime>

namespace vx::posix {

double seconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

} // namespace vx::posix
