#pragma once
// Shared by the tests of calibration programs driving the real program: files a stand-in
// script and the test pass each other, and a free port on the loopback.
#include "tests/support/loopback.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vx::e2e::remote {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool wait_for_file(const std::filesystem::path& p, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(p)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A free TCP port on the loopback, for a server the test starts.
inline int free_port() {
    return test::free_loopback_port();
}

// Wrong pixels of a screenshot that should show a window [x1, x2) x [y1, y2) of one colour
// over another (0xRRGGBB), not counting the bottom rows (the status line, until Shift hides
// it).
template <class Shot>
int wrong_pixels(const Shot& s, int x1, int y1, int x2, int y2, uint32_t inside, uint32_t outside,
                 int skip_bottom) {
    int wrong = 0;
    for (int y = 0; y < s.height - skip_bottom; ++y)
        for (int x = 0; x < s.width; ++x) {
            const bool in = x >= x1 && x < x2 && y >= y1 && y < y2;
            wrong += s.at(x, y) != (in ? inside : outside);
        }
    return wrong;
}

} // namespace vx::e2e::remote
