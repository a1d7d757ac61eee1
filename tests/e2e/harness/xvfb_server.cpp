#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace vx::e2e {

namespace {

// The server process named in a display's lock file; 0 when there is none.
long lock_owner(int display) {
    std::ifstream lock("/tmp/.X" + std::to_string(display) + "-lock");
    long pid = 0;
    return lock >> pid && pid > 0 ? pid : 0;
}

// A display is taken while the process named in its lock file lives; a lock left by a
// killed server is stale, and Xvfb replaces it (with its socket) when it starts.
bool taken(int display) {
    const long pid = lock_owner(display);
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool accepts_connections(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

} // namespace

std::string XvfbServer::start(int width, int height, int depth, const std::string& log_path,
                              const std::vector<std::string>& extra) {
    using namespace std::chrono;
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    for (int n = 90; n < 190; ++n) {
        std::string name = ":"; // built in steps: GCC 12 warns wrongly on ":" + string
        name += std::to_string(n);
        if (taken(n)) continue;
        // Another test may take the same number at the same moment: then this server
        // fails to start, the display answers all the same (from the other server), and
        // only the lock file tells whose it is; the next number is tried.
        std::vector<std::string> argv = {"/usr/bin/Xvfb", name,        "-screen", "0",
                                         screen,          "-nolisten", "tcp",     "-noreset"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!process_.start(argv, {}, "", log_path).empty())
            return "cannot start /usr/bin/Xvfb (is the xvfb package installed?)";
        const auto deadline = steady_clock::now() + seconds(10);
        while (steady_clock::now() < deadline) {
            if (process_.wait_for_exit(milliseconds(0))) break;
            if (accepts_connections(name)) {
                if (lock_owner(n) != process_.pid()) break;
                display_ = name;
                return {};
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        process_.stop(std::chrono::seconds(2));
    }
    return "no free display number between :90 and :189 for Xvfb " + screen;
}

} // namespace vx::e2e
