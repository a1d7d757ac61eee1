#pragma once
// The program's main window as the end-to-end tests find it: covering the screen (or the
// monitor it runs on), and alone once the welcome help that opens with it has been closed.
#include "harness/e2e_session.h"
#include "harness/poll.h"
#include "runtime/geometry.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::e2e {

inline bool covers(const TopWindow& w, const Area& a) {
    return w.x == a.x && w.y == a.y && w.width == a.width && w.height == a.height;
}
inline bool covers_screen(const TopWindow& w, int width, int height) {
    return covers(w, {0, 0, width, height});
}
inline bool inside(const TopWindow& w, const Area& a) {
    return w.x >= a.x && w.y >= a.y && w.x + w.width <= a.x + a.width &&
           w.y + w.height <= a.y + a.height;
}
inline bool overlaps(const TopWindow& w, const Area& a) {
    return w.x < a.x + a.width && a.x < w.x + w.width && w.y < a.y + a.height &&
           a.y < w.y + w.height;
}

// The mapped client window named name and where its top-left corner is on the screen, inside
// whatever frame the window manager gave it.
inline std::optional<std::pair<XWindow, Point>> client_named(XSession& x, const std::string& name) {
    for (const TopWindow& top : x.top_windows())
        for (XWindow client : x.client_windows(top.id))
            if (x.text_property(client, "WM_NAME") == name) {
                // Without a window manager the client is the top-level window itself.
                const auto [dx, dy] =
                    client == top.id ? std::pair{0, 0} : x.position_in_parent(client);
                return std::make_pair(client, Point{top.x + dx, top.y + dy});
            }
    return std::nullopt;
}

// Whether a window other than the program's full-screen one (the help viewer) is up.
inline bool other_window_up(E2eSession& session, const Area& main) {
    for (const TopWindow& w : session.x().top_windows())
        if (!covers(w, main) && w.width > 1 && w.height > 1 && overlaps(w, main)) return true;
    return false;
}

inline bool wait_other_window(E2eSession& session, const Area& main, bool up,
                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (other_window_up(session, main) == up) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}
inline bool wait_other_window(E2eSession& session, int width, int height, bool up,
                              std::chrono::milliseconds timeout) {
    return wait_other_window(session, {0, 0, width, height}, up, timeout);
}

// Waits for the main window covering the area and the welcome topic that opens at every
// start, then clicks the main window's background left of the viewer, which closes it and
// gives the program the keys. Waiting for the viewer first keeps it from appearing (and
// taking the keys) later. True once the main window is alone.
inline bool main_window_alone_on(E2eSession& session, const Area& main) {
    auto is_main = [&](const TopWindow& w) { return covers(w, main); };
    if (!session.wait_for_window(is_main, 20s)) return false;
    if (!wait_other_window(session, main, true, 15s)) return false;
    // Left of the viewer; on a small screen, where the viewer spans nearly the whole width,
    // just below it.
    int x = main.x + 250, y = main.y + 300;
    for (const TopWindow& w : session.x().top_windows())
        if (!covers(w, main) && w.width > 1 && overlaps(w, main) && w.x <= x + 10) {
            x = w.x + w.width / 2;
            y = std::min(w.y + w.height + 8, main.y + main.height - 30);
        }
    session.x().move_pointer(x, y);
    session.x().click(1);
    return wait_other_window(session, main, false, 10s);
}
inline bool main_window_alone(E2eSession& session, int width, int height) {
    return main_window_alone_on(session, {0, 0, width, height});
}

// Starts a second copy of the program (argv with env) beside the running one: it must show
// its "Critical Error" box, in front once it has the focus, keep running until the box is
// answered, and end with status 0 on Return. Empty when it did all of that, else what went
// wrong.
inline std::string second_copy_refused(E2eSession& session, const std::vector<std::string>& argv,
                                       const std::map<std::string, std::string>& env,
                                       std::chrono::milliseconds box_timeout) {
    const Screenshot before = session.x().screenshot();
    ChildProcess second;
    const std::string out = session.file_prefix() + "-second";
    if (std::string e = second.start(argv, env, out + "-stdout.txt", out + "-stderr.txt");
        !e.empty())
        return e;
    // Named on its own window, inside whatever frame a window manager gave it.
    std::optional<std::pair<XWindow, Point>> box;
    poll_until(box_timeout, [&] {
        box = client_named(session.x(), "Critical Error");
        return box.has_value();
    });
    if (!box) return "no \"Critical Error\" box; stderr: " + read_file(out + "-stderr.txt");
    session.save(session.x().screenshot(), "refused");
    if (second.wait_for_exit(300ms)) return "ended before the box was answered";

    // Without a window manager the box takes no focus of its own, and openbox keeps a new
    // window of another program behind the full-screen one that has the focus (its
    // prevention of focus stealing): given the focus, as a person switching to it would, the
    // box comes to the front. A focus given while it is still being set up can be lost, so
    // Return is pressed again as a person would.
    const Point inside_box{box->second.x + 8, box->second.y + 8};
    bool in_front = false;
    std::optional<ExitStatus> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        session.x().focus(box->first);
        in_front = in_front || poll_until(5s, [&] {
                       return session.x().pixel(inside_box.x, inside_box.y) !=
                              before.at(inside_box.x, inside_box.y);
                   });
        session.x().key("Return");
        status = second.wait_for_exit(3s);
    }
    if (!in_front) return "the box stayed behind the main window with the focus";
    if (!status) return "the second copy still runs after Return";
    return status->exited && status->code == 0 ? std::string() : status->describe();
}

} // namespace vx::e2e
