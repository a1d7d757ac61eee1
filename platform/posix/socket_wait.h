#pragma once
// The one wait of every socket call here: for a socket to be ready, with a stop signal
// watched beside it.
#include "platform/posix/tcp_stream.h"

namespace vx::posix {

enum class Ready { Yes, Stopped, TimedOut, Failed };

// What poll said about fd for events (POLLIN, POLLOUT), waiting up to timeout_ms (-1: no
// limit) unless stop is raised.
Ready wait_for_socket(int fd, short events, int timeout_ms, const StopSignal& stop);

} // namespace vx::posix
