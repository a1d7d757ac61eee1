#include "help/line_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vx::help {

LineReader::LineReader(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
    if (pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
    thread_ = std::thread([this] { run(); });
}

LineReader::~LineReader() {
    if (stop_[1] >= 0) (void)!write(stop_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (int fd : stop_)
        if (fd >= 0) close(fd);
}

void LineReader::push(std::string line) {
    if (line.size() > kMaxLine) return;
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    if (wake_) wake_();
}

void LineReader::run() {
    std::string partial;
    bool overlong = false;
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(fds, stop_[0] >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) return; // the reader is going away: nobody listens any more
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                if (partial.size() <= kMaxLine) partial += buffer[i];
                overlong = overlong || partial.size() > kMaxLine;
                continue;
            }
            if (!overlong) push(std::move(partial));
            partial.clear();
            overlong = false;
        }
    }
    // A last line without its line feed still counts.
    if (!partial.empty() && !overlong) push(std::move(partial));
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    if (wake_) wake_();
}

std::optional<std::string> LineReader::take() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

bool LineReader::pending() const {
    std::lock_guard lock(mutex_);
    return !lines_.empty();
}

bool LineReader::finished() const {
    std::lock_guard lock(mutex_);
    return ended_ && lines_.empty();
}

} // namespace vx::help
