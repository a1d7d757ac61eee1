#pragma once
// The local wall-clock time (Platform's seconds_since_midnight) from the system's clock and
// time zone.
namespace vx::posix {

double seconds_since_midnight();

} // namespace vx::posix
