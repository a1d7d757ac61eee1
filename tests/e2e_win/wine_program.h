#pragma once
// The Windows build's programs as the end-to-end tests start them: under wine, in a prefix
// of their own beside the build (made once, which takes wine about 16 s), and with wine's
// server ended after each test, since it keeps serving the display it first met.
#include "harness/e2e_session.h"
#include "harness/window_manager.h"

#include <map>
#include <string>
#include <vector>

namespace vx::e2e::wine {

// The Windows build's bin folder (VX_WIN_BIN); empty when it is not set.
std::string bin_folder();

// What wine runs with: the prefix, no debug output (unless debug names channels).
std::map<std::string, std::string> environment(const std::string& debug = "-all");

// Makes the prefix if it is not there yet; empty on success, else why not.
std::string prepare_prefix();

// The argument vector that starts program (an .exe of the bin folder) under wine.
std::vector<std::string> command(const std::string& program);

// Starts wine's server and its desktop process on the display and keeps them running, as a
// Windows session has them before any program starts; empty on success.
std::string warm_up(const std::string& display);

// Ends wine's server and every Windows program of the prefix, and waits for them.
void end_server();

// A test session with the program running under wine on a fresh display of that size, under
// a window manager or none; the wine server and the window manager go with it.
class WineSession : public E2eSession {
public:
    ~WineSession();
    // Starts the display, the window manager and the program (and debug's channels); empty on
    // success.
    std::string start(const ScreenSpec& screen, WindowManager wm = WindowManager::None,
                      const std::string& program = "vexilune.exe",
                      const std::string& debug = "-all");

private:
    ChildProcess window_manager_;
};

// The processes of the prefix whose command line holds name.
std::vector<int> processes_named(const std::string& name);

} // namespace vx::e2e::wine
