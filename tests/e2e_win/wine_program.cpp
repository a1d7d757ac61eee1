/*
 * Runs the Windows build under wine, with every path derived from VX_WIN_BIN, which is read again
 * on each call. Failures travel as text, an empty string meaning success, and WineSession::start
 * stops at the first one: prefix, display, window manager, then program. The tools and the program
 * share one prefix through environment(), and processes_named() finds that prefix's processes by
 * it.
 */
#include "wine_program.h"

#include "harness/child_process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vx::e2e::wine {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string bin_folder() {
    const char* bin = std::getenv("VX_WIN_BIN");
    return bin && *bin ? fs::absolute(bin).lexically_normal().string() : std::string();
}

namespace {

// Wine's programs are found on PATH, as a person starting them would find them.
constexpr const char* kEnv = "/usr/bin/env";

// The prefix is a sibling of the bin folder: /b/win/bin gives /b/win/wineprefix. An empty bin
// folder would give a relative path, so prepare_prefix() checks for that first.
std::string prefix() {
    return (fs::path(bin_folder()).parent_path() / "wineprefix").string();
}

// Runs a wine tool to its end; empty on success.
std::string run(const std::vector<std::string>& argv, std::chrono::seconds timeout,
                const std::map<std::string, std::string>& env) {
    ChildProcess p;
    if (std::string e = p.start(argv, env, "", ""); !e.empty()) return e;
    const auto status = p.wait_for_exit(timeout);
    // No status means the time ran out. argv[0] is env, so argv[1] names the tool in the message
    // and must exist.
    if (!status) {
        p.kill_all();
        return argv[1] + " did not end";
    }
    return status->exited && status->code == 0 ? std::string() : argv[1] + " " + status->describe();
}

} // namespace

std::map<std::string, std::string> environment(const std::string& debug) {
    return {{"WINEPREFIX", prefix()},
            {"WINEDEBUG", debug},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="},
            {"WINEARCH", "win64"}};
}

std::string prepare_prefix() {
    if (bin_folder().empty()) return "VX_WIN_BIN does not name the Windows build's bin folder";
    if (!fs::exists(fs::path(bin_folder()) / "vexilune.exe"))
        return "no vexilune.exe in " + bin_folder();
    if (fs::exists(fs::path(prefix()) / "system.reg")) return {};
    auto env = environment();
    env["DISPLAY"] = ""; // no window of wine's own set-up needs a screen
    std::string error = run({kEnv, "wineboot", "-i"}, 120s, env);
    // Done even when wineboot failed, since the server it started knows only the empty display.
    end_server();
    return error;
}

std::vector<std::string> command(const std::string& program) {
    return {kEnv, "wine", (fs::path(bin_folder()) / program).string()};
}

std::string warm_up(const std::string& display) {
    auto env = environment();
    env["DISPLAY"] = display;
    // With -p the server stays when its last client leaves, so it outlives the short cmd run
    // below.
    if (std::string e = run({kEnv, "wineserver", "-p"}, 20s, env); !e.empty()) return e;
    return run({kEnv, "wine", "cmd", "/c", "exit"}, 60s, env);
}

void end_server() {
    run({kEnv, "wineserver", "-k"}, 20s, environment());
    run({kEnv, "wineserver", "-w"}, 20s, environment());
}

// This body runs before the members and the base are destroyed, so wine shuts down while the
// window manager and the display are still held.
WineSession::~WineSession() {
    program().kill_all();
    end_server();
}

std::string WineSession::start(const ScreenSpec& screen, WindowManager wm,
                               const std::string& program, const std::string& debug) {
    if (std::string e = prepare_prefix(); !e.empty()) return e;
    if (std::string e = start_display(screen); !e.empty()) return e;
    if (std::string e = start_window_manager(*this, wm, window_manager_); !e.empty()) return e;
    return start_program(command(program), environment(debug));
}

std::vector<int> processes_named(const std::string& name) {
    std::vector<int> found;
    const std::string want_prefix = "WINEPREFIX=" + prefix();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream cmd(entry.path() / "cmdline"), env(entry.path() / "environ");
        const std::string line((std::istreambuf_iterator<char>(cmd)), {});
        const std::string vars((std::istreambuf_iterator<char>(env)), {});
        // A process that ended meanwhile, or whose environment may not be read, yields empty text
        // and does not match.
        if (line.find(name) != std::string::npos && vars.find(want_prefix) != std::string::npos)
            found.push_back(std::stoi(pid));
    }
    return found;
}

} // namespace vx::e2e::wine
