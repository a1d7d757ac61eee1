#pragma once
// Shared by the session tests: what a session delivers, collected from its thread, and the
// small socket and timing helpers.
#include "net/remote_session.h"
#include "tests/support/loopback.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace vx::net::test_support {

using namespace std::chrono_literals;
using test::LoopbackSocket;

// What a session delivered, collected from its thread.
class Events {
public:
    Deliver deliver() {
        return [this](SessionEvent e) {
            const std::lock_guard lock(mutex_);
            events_.push_back(std::move(e));
            changed_.notify_all();
        };
    }
    // Waits until the events satisfy want; false after 5 s.
    bool wait(const std::function<bool(const std::vector<SessionEvent>&)>& want) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return want(events_); });
    }
    size_t count(SessionEvent::Kind kind, const std::string& part = "") {
        const std::lock_guard lock(mutex_);
        return static_cast<size_t>(
            std::count_if(events_.begin(), events_.end(), [&](const auto& e) {
                return e.kind == kind && e.text.find(part) != std::string::npos;
            }));
    }
    std::vector<Patch> patches() {
        const std::lock_guard lock(mutex_);
        std::vector<Patch> p;
        for (const auto& e : events_)
            if (e.kind == SessionEvent::Kind::Patch) p.push_back(e.patch);
        return p;
    }
    bool has(SessionEvent::Kind kind, const std::string& part) {
        return wait([&](const auto& events) {
            return std::any_of(events.begin(), events.end(), [&](const auto& e) {
                return e.kind == kind && e.text.find(part) != std::string::npos;
            });
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SessionEvent> events_;
};

// Ending a session ends its thread at once, whatever it is waiting for.
template <class F> std::chrono::milliseconds time_of(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

} // namespace vx::net::test_support
