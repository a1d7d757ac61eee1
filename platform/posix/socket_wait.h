#pragma once
// The one wait of every socket call here: for a socket to be ready, with a stop signal
// watched beside it.
#include "platform/posix/tcp_stream.h"

#include <optional>

namespace vx::posix {

enum class Ready { Yes, Stopped, TimedOut, Failed };

// What poll said about fd for events (POLLIN, POLLOUT), waiting up to timeout_ms (-1: no
// limit) unless stop is raised.
Ready wait_for_socket(int fd, short events, int timeout_ms, const StopSignal& stop);

// The wait before a read: nothing once fd has something to read, else what ended the wait.
std::optional<TcpStream::Read> wait_to_read(int fd, int timeout_ms, const StopSignal& stop);

} // namespace vx::posix
