#pragma once
// The program's main window as the end-to-end tests find it: covering the screen, and alone
// once the welcome help that opens with it has been closed.
#include "harness/e2e_session.h"

#include <chrono>
#include <thread>

namespace vx::e2e {

inline bool covers_screen(const TopWindow& w, int width, int height) {
    return w.x == 0 && w.y == 0 && w.width == width && w.height == height;
}

// Waits for the main window, then clicks its background left of where the help viewer
// opens at start-up, which closes the viewer; true once nothing covers the window.
inline bool main_window_alone(E2eSession& session, int width, int height) {
    auto is_main = [&](const TopWindow& w) { return covers_screen(w, width, height); };
    if (!session.wait_for_window(is_main, 20s)) return false;
    session.x().move_pointer(250, 300);
    session.x().click(1);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto windows = session.x().top_windows();
        if (!windows.empty() && is_main(windows.back())) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

} // namespace vx::e2e
