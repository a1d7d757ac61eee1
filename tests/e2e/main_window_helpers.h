#pragma once
// The program's main window as the end-to-end tests find it: covering the screen, and alone
// once the welcome help that opens with it has been closed.
#include "harness/e2e_session.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vx::e2e {

inline bool covers_screen(const TopWindow& w, int width, int height) {
    return w.x == 0 && w.y == 0 && w.width == width && w.height == height;
}

// Whether a window other than the program's full-screen one (the help viewer) is up.
inline bool other_window_up(E2eSession& session, int width, int height) {
    for (const TopWindow& w : session.x().top_windows())
        if (!covers_screen(w, width, height) && w.width > 1 && w.height > 1) return true;
    return false;
}

inline bool wait_other_window(E2eSession& session, int width, int height, bool up,
                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (other_window_up(session, width, height) == up) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Waits for the main window and the welcome topic that opens at every start, then clicks
// the main window's background left of the viewer, which closes it and gives the program
// the keys. Waiting for the viewer first keeps it from appearing (and taking the keys)
// later. True once the main window is alone.
inline bool main_window_alone(E2eSession& session, int width, int height) {
    auto is_main = [&](const TopWindow& w) { return covers_screen(w, width, height); };
    if (!session.wait_for_window(is_main, 20s)) return false;
    if (!wait_other_window(session, width, height, true, 15s)) return false;
    // Left of the viewer; on a small screen, where the viewer spans nearly the whole width,
    // just below it.
    int x = 250, y = 300;
    for (const TopWindow& w : session.x().top_windows())
        if (!covers_screen(w, width, height) && w.width > 1 && w.x <= x + 10) {
            x = w.x + w.width / 2;
            y = std::min(w.y + w.height + 8, height - 30);
        }
    session.x().move_pointer(x, y);
    session.x().click(1);
    return wait_other_window(session, width, height, false, 10s);
}

} // namespace vx::e2e
