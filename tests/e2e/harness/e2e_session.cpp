/*
 * Ties a private X server, the test's own connection to it and the program under test into one
 * run. The display is started before a program that is to draw on it, because the program's
 * DISPLAY is read from that server. The waits share poll_until, so each checks its condition at
 * least once, even with a zero timeout.
 */
#include "e2e_session.h"
#include "poll.h"

#include "png_file.h"

#include <gtest/gtest.h>
#include <thread>

namespace vx::e2e {

E2eSession::E2eSession() : prefix_(test_output_prefix()) {}

E2eSession::~E2eSession() {
    program_.kill_all();
    // Must come before the server stops: Xlib ends the test process when its connection is lost.
    x_.close();
    xvfb_.stop();
}

std::string E2eSession::start_display(const ScreenSpec& screen) {
    // Xvfb's "-extension" switches the named extension off.
    const std::vector<std::string> extra = screen.shared_memory
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{"-extension", "MIT-SHM"};
    if (auto err =
            xvfb_.start(screen.width, screen.height, screen.depth, prefix_ + "-xvfb.log", extra);
        !err.empty())
        return err;
    if (!x_.open(xvfb_.display())) return "cannot connect to Xvfb at " + xvfb_.display();
    return {};
}

std::string E2eSession::start_program(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> all = {{"DISPLAY", xvfb_.display()},
                                              {"SDL_AUDIODRIVER", "dummy"}};
    // Entries of env replace the defaults: {"DISPLAY", ":300"} sends the program to display 300,
    // with or without a server started here.
    for (const auto& [k, v] : env) all[k] = v;
    stdout_path_ = prefix_ + "-stdout.txt";
    stderr_path_ = prefix_ + "-stderr.txt";
    return program_.start(argv, all, stdout_path_, stderr_path_);
}

bool E2eSession::wait_for_output(const std::string& text, std::chrono::milliseconds timeout) {
    return poll_until(timeout, [&] { return program_stdout().find(text) != std::string::npos; });
}

std::optional<TopWindow>
E2eSession::wait_for_window(const std::function<bool(const TopWindow&)>& want,
                            std::chrono::milliseconds timeout) {
    std::optional<TopWindow> found;
    poll_until(timeout, [&] {
        // Windows come bottom to top, so the lowest match wins.
        for (const TopWindow& w : x_.top_windows())
            if (want(w)) {
                found = w;
                return true;
            }
        return false;
    });
    return found;
}

Screenshot E2eSession::wait_for_screen(const std::function<bool(const Screenshot&)>& want,
                                       std::chrono::milliseconds timeout) {
    Screenshot shot;
    poll_until(timeout, [&] {
        shot = x_.screenshot();
        return want(shot);
    });
    // After a timeout this is the last rejected picture, so callers check it again.
    return shot;
}

std::string E2eSession::save(const Screenshot& shot, const std::string& label) {
    const std::string path = prefix_ + "-" + label + ".png";
    const std::string err = save_png(shot, path);
    return err.empty() ? path : err;
}

} // namespace vx::e2e
