/*
 * Polls a socket and the stop signal's descriptor together, so raising the signal also ends a wait
 * under way; wait_to_read turns each outcome but readiness into the matching read result.
 */
#include "platform/posix/socket_wait.h"

#include <cerrno>
#include <poll.h>

namespace vx::posix {

Ready wait_for_socket(int fd, short events, int timeout_ms, const StopSignal& stop) {
    pollfd fds[2] = {{fd, events, 0}, {stop.fd(), POLLIN, 0}};
    for (;;) {
        if (stop.raised()) return Ready::Stopped;
        const int n = ::poll(fds, 2, timeout_ms);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Ready::Failed;
        if (n == 0) return Ready::TimedOut;
        // Stop wins when both are ready. Yes also covers an error or hang-up on fd, which poll
        // reports unasked and the caller's next socket call then meets.
        if (fds[1].revents) return Ready::Stopped;
        return Ready::Yes;
    }
}

std::optional<TcpStream::Read> wait_to_read(int fd, int timeout_ms, const StopSignal& stop) {
    switch (wait_for_socket(fd, POLLIN, timeout_ms, stop)) {
    case Ready::Stopped:
        return TcpStream::Read::Stopped;
    case Ready::TimedOut:
        return TcpStream::Read::TimedOut;
    case Ready::Failed:
        return TcpStream::Read::Failed;
    case Ready::Yes:
        break;
    }
    return std::nullopt;
}

} // namespace vx::posix
