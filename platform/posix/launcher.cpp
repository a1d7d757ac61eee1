/*
 * Starts programs with posix_spawnp and keeps the pids still to be collected in one list.
 * launch_program first reaps that list, then spawns, and either adds the new pid at once or hands
 * it to watch_start, which adds it only when the program outlasts the watch. find_on_path does its
 * own search and starts nothing. The list has no lock, so calls that touch it must not overlap.
 */
#include "launcher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vx::posix {

// A child starts with default signal handling and nothing blocked, whatever the backend's
// libraries (SDL's signal handlers among them) set up for us.
void init_child_attributes(posix_spawnattr_t& attr) {
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An exec resets caught signals by itself but leaves ignored ones ignored, so these are put
    // back to default by name.
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the default set stored above would not be applied.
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
    // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is nothing
    // left to wait for, so that pid goes too.
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

namespace {

// Waits up to watch_ms for pid; a failure sentence when it ended badly in that time.
std::string watch_start(pid_t pid, const std::string& program, int watch_ms) {
    constexpr int kStepMs = 10;
    // Whole steps only: a watch_ms of 25 checks at 0, 10 and 20 and so sleeps about 30 ms in all.
    for (int waited = 0; waited < watch_ms; waited += kStepMs) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
            if (WIFEXITED(status))
                return "\"" + program + "\" ended at once with status " +
                       std::to_string(WEXITSTATUS(status)) + ".";
            return "\"" + program + "\" ended at once by signal " +
                   std::to_string(WTERMSIG(status)) + ".";
        }
        if (r < 0) return {}; // not ours to watch any more
        const timespec step{0, kStepMs * 1000000L};
        nanosleep(&step, nullptr);
    }
    // Outlasting the watch counts as started. A child that ended above was already collected by
    // waitpid and must not be listed.
    children().push_back(pid);
    return {};
}

} // namespace

std::string launch_program(const std::vector<std::string>& argv, int watch_ms) {
    reap_children();
    if (argv.empty() || argv[0].empty()) return "No program was named.";

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    init_child_attributes(attr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    if (rc != 0) return "Cannot start \"" + argv[0] + "\": " + std::strerror(rc) + ".";
    if (watch_ms > 0) return watch_start(pid, argv[0], watch_ms);
    children().push_back(pid);
    return {};
}

std::string find_on_path(const std::string& name, const std::string& path) {
    auto runnable = [](const std::string& file) {
        struct stat st {};
        return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               access(file.c_str(), X_OK) == 0;
    };
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return runnable(name) ? name : std::string{};
    size_t begin = 0;
    // The <= lets an empty last entry count: "/bin:" gives "/bin", then "" with begin at 5, the
    // size of the text.
    while (begin <= path.size()) {
        size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(begin, end - begin);
        if (folder.empty()) folder = ".";
        const std::string file = folder + "/" + name;
        if (runnable(file)) return file;
        begin = end + 1;
    }
    return {};
}

} // namespace vx::posix
