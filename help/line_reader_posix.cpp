// Waits for bytes with poll, on the input and on a pipe that the destructor writes to.
#include "help/line_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vx::help {

LineReader::LineReader(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
    if (pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
    // Started last, because run uses the members set above.
    thread_ = std::thread([this] { run(); });
}

LineReader::~LineReader() {
    // The byte ends the thread's wait in poll. The pipe is closed after the join, as the thread
    // may be polling it until then.
    if (stop_[1] >= 0) (void)!write(stop_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (int fd : stop_)
        if (fd >= 0) close(fd);
}

long LineReader::read_some(char* buffer, size_t size) {
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(fds, stop_[0] >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        // Tested before the input, so going away wins over bytes still waiting. When poll watches
        // the input alone, this entry keeps its initial 0.
        if (fds[1].revents) return -1;
        const ssize_t n = read(fd_, buffer, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return n < 0 ? 0 : static_cast<long>(n);
    }
}

} // namespace vx::help
