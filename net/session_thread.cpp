/*
 * Runs a session's work on one thread and passes what it learns to the deliver function, stamped
 * with the time of the call.
 */
#include "net/session_thread.h"

#include <algorithm>

namespace vx::net {

SessionThread::~SessionThread() {
    stop();
}

void SessionThread::start(Deliver deliver) {
    // Set before the thread starts, since run() may deliver at once.
    deliver_ = std::move(deliver);
    thread_ = std::thread([this] { run(); });
}

void SessionThread::stop() {
    stop_.raise();
    // The joinable test lets stop() be called again, as derived and base destructors both do.
    if (thread_.joinable()) thread_.join();
}

void SessionThread::state(std::string text) const {
    deliver_({SessionEvent::Kind::State, std::move(text), {}, std::chrono::steady_clock::now()});
}

void SessionThread::refused(std::string text) const {
    deliver_({SessionEvent::Kind::Refused, std::move(text), {}, std::chrono::steady_clock::now()});
}

void SessionThread::patch(const Patch& p) const {
    deliver_({SessionEvent::Kind::Patch, {}, p, std::chrono::steady_clock::now()});
}

bool SessionThread::retry_after(const std::string& what) {
    const auto ms = pause_.count();
    state(what + "; trying again in " +
          (ms % 1000 ? std::to_string(ms) + " ms" : std::to_string(ms / 1000) + " s"));
    // Grows after the current value is taken: 250 ms, 500 ms, 1 s, 2 s, then 4 s from there on.
    pause_ = std::min(pause_ * 2, std::chrono::milliseconds(kLastRetry));
    return !stop_.sleep(static_cast<int>(ms));
}

} // namespace vx::net
