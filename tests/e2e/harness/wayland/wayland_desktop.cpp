/*
 * Sets up a Wayland compositor in a private runtime folder and gives tests one interface to it,
 * whichever of the two compositors runs. sway runs headless, so it is captured with grim and
 * driven through input_; weston draws into a window on a private Xvfb, so pictures are cut from
 * the X screen and input goes through x_. start must succeed before programs are started, because
 * it fills in the socket, the Xwayland display and the window position that other methods rely on.
 */
#include "harness/wayland/wayland_desktop.h"
#include "harness/poll.h"

#include "harness/png_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vx::e2e {

namespace {

// sway refuses to run as root; it runs as this user (nobody).
constexpr int kSwayUser = 65534;

// mkdtemp replaces the XXXXXX in the array and makes the folder accessible to its owner alone, so
// a compositor under another user needs it handed over. A negative owner leaves it as it is; an
// empty result means failure.
std::string make_private_dir(int owner) {
    char name[] = "/tmp/vx-wayland-XXXXXX";
    if (!mkdtemp(name)) return {};
    if (owner >= 0 && chown(name, static_cast<uid_t>(owner), static_cast<gid_t>(owner)) != 0)
        return {};
    return name;
}

// The stream drops trailing zeros: 1.5 stays 1.5 and 2.0 becomes 2, where std::to_string would
// give 1.500000.
std::string scale_text(double scale) {
    std::ostringstream out;
    out << scale;
    return out.str();
}

Screenshot crop(const Screenshot& s, int x, int y, int width, int height) {
    Screenshot out;
    // A rectangle that does not lie wholly inside the source gives an empty picture, so the loop
    // below never asks for a pixel outside it.
    if (x < 0 || y < 0 || x + width > s.width || y + height > s.height) return out;
    out.width = width;
    out.height = height;
    out.depth = s.depth;
    out.rgb.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) out.rgb.push_back(s.at(col, row));
    return out;
}

} // namespace

std::string to_string(const DesktopSpec& s) {
    // sway at 1920x1080 and scale 1.5 gives sway_1920x1080_x1_5; GoogleTest's parameter names
    // allow no dot.
    std::string scale = scale_text(s.scale);
    for (char& c : scale)
        if (c == '.') c = '_';
    return std::string(s.compositor == Compositor::Sway ? "sway" : "weston") + "_" +
           std::to_string(s.width) + "x" + std::to_string(s.height) + "_x" + scale;
}

WaylandDesktop::WaylandDesktop() : prefix_(test_output_prefix()) {}

WaylandDesktop::~WaylandDesktop() {
    // Clients end before the compositor they are connected to, and the compositor before the X
    // server it may draw on. The runtime folder goes last, as it holds the socket in use until
    // then. stop gives the compositor two seconds to shut down by itself before its group is
    // killed.
    program_.kill_all();
    input_.close();
    compositor_.stop(2s);
    x_.close();
    xvfb_.stop();
    if (!runtime_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(runtime_dir_, ec);
    }
}

std::string WaylandDesktop::start(const DesktopSpec& spec) {
    spec_ = spec;
    return spec.compositor == Compositor::Sway ? start_sway() : start_weston();
}

std::string WaylandDesktop::wait_for_socket(const std::string& name) {
    namespace fs = std::filesystem;
    std::string found;
    poll_until(10s, [&] {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(runtime_dir_, ec)) {
            const std::string n = e.path().filename();
            // Matching the start of the name allows for the number sway adds, as in wayland-1; the
            // socket test passes over the lock file beside it.
            if (n.rfind(name, 0) == 0 && e.is_socket()) found = n;
        }
        return !found.empty() || !compositor_.running();
    });
    return found;
}

std::string WaylandDesktop::start_sway() {
    runtime_dir_ = make_private_dir(kSwayUser);
    if (runtime_dir_.empty()) return "cannot make a runtime folder for sway";
    const std::string config = runtime_dir_ + "/config";
    {
        // The block closes the stream, so the configuration is written out before sway reads it.
        std::ofstream out(config);
        out << "default_border none\n"
            << "xwayland disable\n"
            << "output HEADLESS-1 mode " << spec_.width << "x" << spec_.height << " scale "
            << scale_text(spec_.scale) << "\n";
    }
    const std::string sid = std::to_string(kSwayUser);
    // setpriv changes the user and then becomes sway through exec, so compositor_ holds sway's own
    // pid and stop reaches it directly.
    if (auto err = compositor_.start({"/usr/bin/setpriv", "--reuid=" + sid, "--regid=" + sid,
                                      "--clear-groups", "/usr/bin/sway", "-c", config},
                                     {{"XDG_RUNTIME_DIR", runtime_dir_},
                                      {"HOME", runtime_dir_},
                                      {"WLR_BACKENDS", "headless"},
                                      {"WLR_RENDERER", "pixman"},
                                      {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                      {"WAYLAND_DISPLAY", ""},
                                      {"DISPLAY", ""}},
                                     prefix_ + "-sway.log", prefix_ + "-sway.log");
        !err.empty())
        return "cannot start sway: " + err;
    socket_ = wait_for_socket("wayland-");
    if (socket_.empty()) return "sway did not start (see " + prefix_ + "-sway.log)";
    // The socket is there a moment before sway listens on it.
    std::string err;
    // Every try starts afresh, since open closes what the last one left; err keeps the reason of
    // the last failure.
    poll_until(5s, [&] { return (err = input_.open(runtime_dir_ + "/" + socket_)).empty(); });
    if (!err.empty()) return err;
    // The output takes its mode and scale from the configuration once it is read.
    const bool sized = poll_until(10s, [&] {
        const Screenshot s = screenshot();
        return s.width == spec_.width && s.height == spec_.height;
    });
    if (!sized) return "sway's output never took the size asked for";
    return {};
}

std::string WaylandDesktop::start_weston() {
    // The cast drops any fraction, so comparing it with the original rejects a scale such as 1.5.
    // weston is given the size before scaling: 1920x1080 at scale 2 is started as 960x540, and its
    // window is 1920x1080 again, which the search further down depends on.
    const int weston_scale = static_cast<int>(spec_.scale);
    if (weston_scale != spec_.scale || spec_.width % weston_scale || spec_.height % weston_scale)
        return "weston scales by whole numbers that divide the output's size";
    if (auto err = xvfb_.start(spec_.width, spec_.height, 24, prefix_ + "-xvfb.log"); !err.empty())
        return err;
    if (!x_.open(xvfb_.display())) return "cannot connect to Xvfb at " + xvfb_.display();
    runtime_dir_ = make_private_dir(-1);
    if (runtime_dir_.empty()) return "cannot make a runtime folder for weston";
    if (auto err =
            compositor_.start({"/usr/bin/weston", "--backend=x11-backend.so",
                               "--width=" + std::to_string(spec_.width / weston_scale),
                               "--height=" + std::to_string(spec_.height / weston_scale),
                               "--scale=" + std::to_string(weston_scale), "--use-pixman",
                               "--socket=vx-weston", "--idle-time=0", "--no-config", "--xwayland"},
                              {{"XDG_RUNTIME_DIR", runtime_dir_},
                               {"DISPLAY", xvfb_.display()},
                               {"WAYLAND_DISPLAY", ""}},
                              prefix_ + "-weston.log", prefix_ + "-weston.log");
        !err.empty())
        return "cannot start weston: " + err;
    socket_ = wait_for_socket("vx-weston");
    if (socket_.empty()) return "weston did not start (see " + prefix_ + "-weston.log)";
    // Its Xwayland's display, which the program is also given, as a desktop session does.
    const std::string listening = "xserver listening on display ";
    // The log is read anew each time and the line is used only once its newline is there, so a
    // half-written number is never taken. From "xserver listening on display :1" the result is
    // ":1".
    poll_until(10s, [&] {
        const std::string log = read_file(prefix_ + "-weston.log");
        const size_t at = log.find(listening);
        if (at == std::string::npos) return false;
        const size_t end = log.find('\n', at);
        if (end == std::string::npos) return false;
        xwayland_display_ = log.substr(at + listening.size(), end - at - listening.size());
        return true;
    });
    if (xwayland_display_.empty()) return "weston started no Xwayland";
    // Its output is a window of the X server, as large as the screen.
    bool shown = poll_until(10s, [&] {
        // The window is recognised by its size alone. Its position is kept because screenshots and
        // pointer moves are offset by it.
        for (const TopWindow& w : x_.top_windows())
            if (w.width == spec_.width && w.height == spec_.height) {
                window_x_ = w.x;
                window_y_ = w.y;
                return true;
            }
        return false;
    });
    if (!shown) return "weston's output window never appeared";
    park_pointer();
    // Its shell has drawn the desktop once something is not black.
    shown = poll_until(10s, [&] {
        // This has to come after the window search, since screenshot crops at window_x_ and
        // window_y_.
        const Screenshot s = screenshot();
        for (uint32_t p : s.rgb)
            if (p != 0) return true;
        return false;
    });
    if (!shown) return "weston's desktop never appeared";
    return {};
}

std::map<std::string, std::string> WaylandDesktop::client_env() const {
    std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", runtime_dir_},
                                              {"WAYLAND_DISPLAY", socket_},
                                              {"DISPLAY", xwayland_display_}};
    return env;
}

std::string WaylandDesktop::start_program(const std::vector<std::string>& argv,
                                          const std::map<std::string, std::string>& env) {
    return start_client(program_, argv, "", env);
}

std::string WaylandDesktop::start_client(ChildProcess& client, const std::vector<std::string>& argv,
                                         const std::string& label,
                                         const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> all = client_env();
    all["SDL_AUDIODRIVER"] = "dummy";
    for (const auto& [k, v] : env) all[k] = v;
    // Clients running side by side need different labels, or they would write to the same files.
    const std::string out = label.empty() ? prefix_ : prefix_ + "-" + label;
    return client.start(argv, all, out + "-stdout.txt", out + "-stderr.txt");
}

Screenshot WaylandDesktop::screenshot() {
    if (spec_.compositor == Compositor::Weston)
        return crop(x_.screenshot(), window_x_, window_y_, spec_.width, spec_.height);
    // The counter gives each capture a new name, so an old picture cannot be mistaken for this
    // one.
    const std::string path = runtime_dir_ + "/shot-" + std::to_string(shots_++) + ".png";
    ChildProcess grim;
    Screenshot shot;
    if (!grim.start({"/usr/bin/grim", "-t", "png", path}, client_env(), "", prefix_ + "-grim.log")
             .empty())
        return shot;
    const auto status = grim.wait_for_exit(10s);
    // When grim fails or takes too long, shot stays without pixels; an error in load_png leaves it
    // untouched too.
    if (status && status->exited && status->code == 0) load_png(path, shot);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return shot;
}

Screenshot WaylandDesktop::wait_for_screen(const std::function<bool(const Screenshot&)>& want,
                                           std::chrono::milliseconds timeout) {
    Screenshot shot;
    poll_until(timeout, [&] {
        shot = screenshot();
        // want never sees an empty picture, so it need not check for one. On timeout the last
        // picture is returned, accepted or not.
        return !shot.rgb.empty() && want(shot);
    });
    return shot;
}

std::string WaylandDesktop::save(const Screenshot& shot, const std::string& label) {
    const std::string path = prefix_ + "-" + label + ".png";
    const std::string err = save_png(shot, path);
    return err.empty() ? path : err;
}

void WaylandDesktop::key(const DesktopKey& k) {
    // The X side takes keysyms and the virtual keyboard takes Linux input codes, so DesktopKey
    // carries both.
    if (spec_.compositor == Compositor::Weston)
        x_.key(k.keysym);
    else
        input_.key(k.evdev);
}

void WaylandDesktop::move_pointer(int x, int y) {
    if (spec_.compositor == Compositor::Weston) {
        // weston's X11 backend moves its pointer by the steps the X pointer takes, from where
        // it believes the pointer is; a stop in the corner, where it stops at the edge,
        // brings the two into line.
        x_.move_pointer(window_x_, window_y_);
        // With the window at (10, 20), a target of (5, 5) is (15, 25) on the X screen.
        x_.move_pointer(window_x_ + x, window_y_ + y);
    } else
        input_.move_pointer(x, y, spec_.width, spec_.height);
}

void WaylandDesktop::click_left() {
    // The click carries no position of its own; it lands where the pointer was last put.
    if (spec_.compositor == Compositor::Weston)
        x_.click(1);
    else
        input_.click_left();
}

} // namespace vx::e2e
