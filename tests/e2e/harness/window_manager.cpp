/*
 * Starts the chosen window manager as a child process on the session's display, with its output in
 * a log named by name_of(), and reports success once it has taken in a test window.
 */
#include "window_manager.h"

#include <unistd.h>

namespace vx::e2e {

std::string name_of(WindowManager wm) {
    switch (wm) {
    case WindowManager::Openbox:
        return "openbox";
    case WindowManager::Xfwm4:
        return "xfwm4";
    case WindowManager::None:
        break;
    }
    return "bare";
}

std::string start_window_manager(E2eSession& session, WindowManager wm, ChildProcess& process) {
    if (wm == WindowManager::None) return {};
    std::vector<std::string> argv;
    std::map<std::string, std::string> env = {{"DISPLAY", session.display()}};
    if (wm == WindowManager::Openbox) {
        argv = {"/usr/bin/openbox", "--sm-disable"};
    } else {
        // Without a compositor, as on Xvfb there is nothing to composite for; no
        // accessibility bus beside it.
        argv = {"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4", "--compositor=off"};
        env["NO_AT_BRIDGE"] = "1";
    }
    // Testing the absolute paths first gives an error that names the absent tool. For xfwm4 that
    // covers both dbus-run-session and the manager it launches, while arguments such as "--" are
    // passed over.
    for (const std::string& program : argv)
        if (program.starts_with("/") && access(program.c_str(), X_OK) != 0)
            return program + " is missing (scripts/setup.sh installs it)";
    const std::string log = session.file_prefix() + "-" + name_of(wm) + ".txt";
    if (std::string error = process.start(argv, env, log, log); !error.empty()) return error;
    if (!session.x().wait_for_window_manager(std::chrono::seconds(15)))
        return name_of(wm) + " did not come up";
    return {};
}

} // namespace vx::e2e
