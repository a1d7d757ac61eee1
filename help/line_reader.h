#pragma once
// The viewer's input, read on a thread of its own so that the windows stay responsive:
// complete lines are queued for the user-interface thread, and wake (called on the reading
// thread) tells it that something arrived. The end of the input, however the writer
// ended, is reported the same way.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vx::help {

class LineReader {
public:
    static constexpr size_t kMaxLine = 64 * 1024; // longer lines are dropped

    LineReader(int fd, std::function<void()> wake);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    std::optional<std::string> take();
    bool pending() const;
    // The input has ended and every line has been taken.
    bool finished() const;

private:
    void run();
    void push(std::string line);
    // Waits for bytes: how many were read, 0 at the end of the input, -1 when the reader
    // is going away.
    long read_some(char* buffer, size_t size);

    int fd_;
    int stop_[2] = {-1, -1};             // where poll is the way to wait
    std::atomic<bool> stopping_ = false; // where a blocked read is cancelled
    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace vx::help
