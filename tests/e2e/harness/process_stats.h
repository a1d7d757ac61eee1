#pragma once
// What the system counts for a running process (from /proc): the CPU time it has used,
// how often it went to sleep of its own accord (each sleep is a wake-up later), and its
// resident memory. Used to tell an idle process from one that polls.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vx::e2e {

struct ProcessStats {
    double cpu_seconds = 0;      // user + system time, all threads
    long voluntary_switches = 0; // all threads
    long rss_kb = 0;
    long peak_rss_kb = 0;           // VmHWM: the most it was resident at once
    bool zombie = false;            // ended, not yet collected by its parent
    std::string name;               // the command name
    unsigned long long started = 0; // in clock ticks after boot: with the pid, one process
};

// Nothing when the process is gone.
std::optional<ProcessStats> process_stats(pid_t pid);
// The live children of parent whose command name is name (any name when empty).
std::vector<pid_t> children_named(pid_t parent, const std::string& name);
// root and every live process below it, children before grandchildren.
std::vector<pid_t> process_tree(pid_t root);
// The live processes of a process group.
std::vector<pid_t> process_group(pid_t group);

// For a program that hangs: writes the stacks of every thread of pid and of its children
// (by gdb) to path; returns path.
std::string save_stacks(pid_t pid, const std::string& path);

} // namespace vx::e2e
