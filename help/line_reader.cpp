// What reading lines is on every system; the waiting for bytes is the system's
// (line_reader_posix.cpp, line_reader_win32.cpp).
#include "help/line_reader.h"

namespace vx::help {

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
        const long n = read_some(buffer, sizeof buffer);
        if (n < 0) return; // the reader is going away: nobody listens any more
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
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
