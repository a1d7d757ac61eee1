/*
 * Starts programs with posix_spawnp and keeps their process ids in one static list until they have
 * ended. launch_program() reaps finished children first, then spawns and adds the new id. The list
 * has no lock, so calls must not overlap.
 */
#include "launcher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vx::sdl {

// A child starts with default signal handling and nothing blocked, whatever SDL set up for us.
void init_child_attributes(posix_spawnattr_t& attr) {
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so the child would inherit that without this
    // set.
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

} // namespace

void reap_children() {
    auto& pids = children();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A running child gives 0 and stays listed. ECHILD means its status is no longer there to
        // collect, so the id is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

std::string launch_program(const std::vector<std::string>& argv) {
    reap_children();
    if (argv.empty() || argv[0].empty()) return "No program was named.";

    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    init_child_attributes(attr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns its error number instead of setting errno.
    if (rc != 0) return "Cannot start \"" + argv[0] + "\": " + std::strerror(rc) + ".";
    children().push_back(pid);
    return {};
}

} // namespace vx::sdl
