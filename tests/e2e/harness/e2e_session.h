#pragma once
// One end-to-end run: a private Xvfb, a program started on it, and the test's own X
// connection for screenshots and input. Everything is ended when the session goes, also
// when the test fails half-way.
#include "child_process.h"
#include "x_session.h"
#include "xvfb_server.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vx::e2e {

using namespace std::chrono_literals;

struct ScreenSpec {
    int width = 1024;
    int height = 768;
    int depth = 24;
    // Off: a server without MIT-SHM, as a remote display is to a program.
    bool shared_memory = true;
};

// "1366x768x24": for test names and messages.
inline std::string to_string(const ScreenSpec& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "x" +
           std::to_string(s.depth) + (s.shared_memory ? "" : "_noshm");
}
inline void PrintTo(const ScreenSpec& s, std::ostream* os) {
    *os << to_string(s);
}

class E2eSession {
public:
    E2eSession();
    ~E2eSession();

    // Starts Xvfb with the screen; empty string on success.
    std::string start_display(const ScreenSpec& screen);
    // Starts program on that display with SDL's dummy audio driver (plus env).
    std::string start_program(const std::vector<std::string>& argv,
                              const std::map<std::string, std::string>& env = {});

    XSession& x() { return x_; }
    ChildProcess& program() { return program_; }
    const std::string& display() const { return xvfb_.display(); }
    std::string program_stdout() const { return read_file(stdout_path_); }
    std::string program_stderr() const { return read_file(stderr_path_); }

    // Waits until the program's standard output holds text; false on timeout.
    bool wait_for_output(const std::string& text, std::chrono::milliseconds timeout = 10s);
    // Waits until a mapped top-level window satisfies want.
    std::optional<TopWindow> wait_for_window(const std::function<bool(const TopWindow&)>& want,
                                             std::chrono::milliseconds timeout = 10s);
    // Takes screenshots until want accepts one or the time is up; returns the last one.
    Screenshot wait_for_screen(const std::function<bool(const Screenshot&)>& want,
                               std::chrono::milliseconds timeout = 10s);
    // Saves a screenshot under the output folder as <test name>-<label>.png; returns the
    // path.
    std::string save(const Screenshot& shot, const std::string& label);

    // A file name prefix for this test's output.
    std::string file_prefix() const { return prefix_; }

private:
    std::string prefix_;
    XvfbServer xvfb_;
    XSession x_;
    ChildProcess program_;
    std::string stdout_path_;
    std::string stderr_path_;
};

} // namespace vx::e2e
