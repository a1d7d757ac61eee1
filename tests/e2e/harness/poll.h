#pragma once
// Waiting for something a test cannot be told about: asked again every 20 ms.
#include <chrono>
#include <thread>

namespace vx::e2e {

template <class Pred> bool poll_until(std::chrono::milliseconds timeout, Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vx::e2e
