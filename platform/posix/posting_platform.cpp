#include "platform/posix/posting_platform.h"

namespace vx {

void PostingPlatform::post(std::function<void()> call) {
    {
        const std::lock_guard lock(mutex_);
        posted_.push_back(std::move(call));
    }
    if (wake_) wake_();
}

bool PostingPlatform::run_posted() {
    // A posted call that pumps the loop itself (a message box) must not run the rest twice.
    if (running_) return false;
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(mutex_);
        calls.swap(posted_);
    }
    running_ = true;
    try {
        for (auto& call : calls) call();
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    return !calls.empty();
}

std::optional<Event> PostingPlatform::poll_event() {
    run_posted();
    return real().poll_event();
}

std::optional<Event> PostingPlatform::wait_event(int timeout_ms) {
    // A post made before the wait has rung the real platform's wake already, so the wait
    // below cannot sleep through it.
    if (run_posted()) return std::nullopt;
    return real().wait_event(timeout_ms);
}

} // namespace vx
