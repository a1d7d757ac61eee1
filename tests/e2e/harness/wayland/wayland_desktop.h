#pragma once
// One end-to-end run on a Wayland compositor: sway on its headless backend (any scale,
// fractional ones too; keys and pointer through the virtual-input protocols, screenshots
// by grim) or weston as a window of a private Xvfb (whole scales; input through the X
// server, screenshots of its window there). The program runs as a native client of it.
// Everything ends when the object goes.
#include "harness/child_process.h"
#include "harness/wayland/virtual_input.h"
#include "harness/x_session.h"
#include "harness/xvfb_server.h"

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vx::e2e {

using namespace std::chrono_literals;

enum class Compositor { Sway, Weston };

struct DesktopSpec {
    Compositor compositor = Compositor::Sway;
    int width = 1024, height = 768; // the output's own (device) pixels
    double scale = 1;               // weston's: whole, dividing the size
};

// "sway_1366x768_x1_25": for test names.
std::string to_string(const DesktopSpec& s);
inline void PrintTo(const DesktopSpec& s, std::ostream* os) {
    *os << to_string(s);
}

// A key as both kinds of input name it.
struct DesktopKey {
    const char* keysym;
    int evdev;
};
namespace keys {
constexpr DesktopKey F2{"F2", evdev::F2}, Shift{"Shift_L", evdev::LeftShift},
    Escape{"Escape", evdev::Escape}, Return{"Return", evdev::Enter};
} // namespace keys

class WaylandDesktop {
public:
    WaylandDesktop();
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Starts the compositor and waits until its output is up; empty string on success.
    std::string start(const DesktopSpec& spec);
    // Starts program as a client (SDL's dummy audio driver, plus env). Under weston DISPLAY
    // names weston's Xwayland, as in a desktop session that offers both.
    std::string start_program(const std::vector<std::string>& argv,
                              const std::map<std::string, std::string>& env = {});
    ChildProcess& program() { return program_; }
    // Starts another client as the program is started, its output under
    // <prefix>-<label>-stdout.txt and -stderr.txt (<prefix>-stdout.txt ... without a label).
    std::string start_client(ChildProcess& client, const std::vector<std::string>& argv,
                             const std::string& label,
                             const std::map<std::string, std::string>& env = {});
    // Weston's Xwayland, as X clients of the session reach it ("" under sway).
    const std::string& xwayland_display() const { return xwayland_display_; }
    std::string program_stderr() const { return read_file(prefix_ + "-stderr.txt"); }
    // A file name prefix for this test's output.
    std::string file_prefix() const { return prefix_; }

    // The output's pixels (device pixels); empty on failure.
    Screenshot screenshot();
    // Takes screenshots until want accepts one or the time is up; returns the last one.
    Screenshot wait_for_screen(const std::function<bool(const Screenshot&)>& want,
                               std::chrono::milliseconds timeout = 10s);
    std::string save(const Screenshot& shot, const std::string& label);

    void key(const DesktopKey& k);
    // In device pixels of the output.
    void move_pointer(int x, int y);
    void click_left();
    // Out of the way: the pointer's sprite is part of weston's screenshots.
    void park_pointer() { move_pointer(spec_.width - 1, spec_.height - 1); }

    const DesktopSpec& spec() const { return spec_; }

private:
    std::string start_sway();
    std::string start_weston();
    std::string wait_for_socket(const std::string& name);
    std::map<std::string, std::string> client_env() const;

    DesktopSpec spec_;
    std::string prefix_;
    std::string runtime_dir_; // the compositor's XDG_RUNTIME_DIR, removed at the end
    std::string socket_;      // WAYLAND_DISPLAY, inside it
    ChildProcess compositor_;
    ChildProcess program_;
    XvfbServer xvfb_; // weston's host
    XSession x_;
    int window_x_ = 0, window_y_ = 0; // weston's output inside the X screen
    std::string xwayland_display_;    // weston's, for X clients
    VirtualInput input_;              // sway's devices
    int shots_ = 0;
};

} // namespace vx::e2e
