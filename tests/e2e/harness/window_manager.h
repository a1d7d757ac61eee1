#pragma once
// The window managers the end-to-end tests run the programs under: openbox, and Xfce's
// xfwm4 (on a private session bus of its own, which its settings daemon needs).
#include "e2e_session.h"

#include <string>

namespace vx::e2e {

enum class WindowManager { None, Openbox, Xfwm4 };

// "bare", "openbox", "xfwm4": for test names and messages.
std::string name_of(WindowManager wm);

// Starts wm on the session's display as process (nothing for None) and waits until it manages
// new windows. Empty string on success, else why not. End process before the session goes.
std::string start_window_manager(E2eSession& session, WindowManager wm, ChildProcess& process);

} // namespace vx::e2e
