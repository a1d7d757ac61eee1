#pragma once
// The one wait of every Winsock call here, and the words for a Winsock error.
#include "platform/win32/tcp_stream.h"

#include <string>

namespace vx::win32 {

enum class Ready { Yes, Stopped, TimedOut, Failed };

// Waits up to timeout_ms (-1: no limit) for a socket's events (selected on ready) with the
// stop signal beside them.
Ready wait_for_socket(WSAEVENT ready, int timeout_ms, const StopSignal& stop);

// A Winsock or getaddrinfo error in a few words.
std::string describe_socket_error(int error);

} // namespace vx::win32
