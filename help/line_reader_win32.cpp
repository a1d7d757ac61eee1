// Blocks in ReadFile on the input's handle; the destructor cancels that read (a pipe cannot
// be waited on together with an event).
#include "help/line_reader.h"

#include <io.h>
#include <pthread.h>
#include <windows.h>

namespace vx::help {

LineReader::LineReader(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
    thread_ = std::thread([this] { run(); });
}

LineReader::~LineReader() {
    stopping_ = true;
    if (!thread_.joinable()) return;
    // The read may not have started yet when the first cancel comes: cancel until it ends.
    auto thread = static_cast<HANDLE>(pthread_gethandle(thread_.native_handle()));
    while (WaitForSingleObject(thread, 20) == WAIT_TIMEOUT) CancelSynchronousIo(thread);
    thread_.join();
}

long LineReader::read_some(char* buffer, size_t size) {
    const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    DWORD got = 0;
    const BOOL ok = input != INVALID_HANDLE_VALUE &&
                    ReadFile(input, buffer, static_cast<DWORD>(size), &got, nullptr);
    if (stopping_) return -1;
    return ok ? static_cast<long>(got) : 0;
}

} // namespace vx::help
