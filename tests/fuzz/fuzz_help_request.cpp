// The help viewer's input channel: the bytes the program writes are cut into lines by the
// viewer's reader and each line is read as a request. A request that is read, written as
// the program writes requests, must read back to the same line again.
#include "help/line_reader.h"
#include "platform/help_protocol.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

void check_round_trip(std::string_view line) {
    const auto request = vx::help::parse_request(line);
    if (!request) return;
    const std::string written = vx::help::format_request(*request);
    const auto again = vx::help::parse_request(written);
    if (!again || vx::help::format_request(*again) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    int fds[2];
    if (pipe(fds) != 0) return 0;
    // Written from a thread of its own, as the program would, so that a pipe buffer smaller
    // than the input cannot block.
    std::thread writer([&] {
        for (size_t done = 0; done < input.size();) {
            const ssize_t n = write(fds[1], input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
    });
    {
        // Sleeps until the reader says a line or the end arrived, as the viewer does.
        std::mutex mutex;
        std::condition_variable arrived;
        bool woken = false;
        vx::help::LineReader reader(fds[0], [&] {
            std::lock_guard lock(mutex);
            woken = true;
            arrived.notify_one();
        });
        while (!reader.finished()) {
            while (auto line = reader.take()) {
                if (line->size() > vx::help::LineReader::kMaxLine) std::abort();
                check_round_trip(*line);
            }
            std::unique_lock lock(mutex);
            arrived.wait_for(lock, std::chrono::milliseconds(50), [&] { return woken; });
            woken = false;
        }
    }
    writer.join();
    close(fds[0]);
    // The parser alone, on the input as one line: what a writer without line feeds sends.
    check_round_trip(input);
    return 0;
}
