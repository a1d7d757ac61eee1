/*
 * Reads process facts from the text files under /proc. read_stat splits one stat line:
 * process_stats turns its fields into numbers, while live_processes scans /proc with a condition
 * supplied by children_named or process_group. process_tree repeats children_named level by level.
 * Processes can end during a scan, so an entry whose stat line cannot be read counts as gone
 * rather than as an error.
 */
#include "harness/process_stats.h"
#include "harness/child_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vx::e2e {

namespace {

// The fields of /proc/PID/stat after the command name, which may hold blanks itself.
struct StatLine {
    std::string name;
    std::vector<std::string> fields; // fields[0] is the state, fields[1] the parent
};

std::optional<StatLine> read_stat(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    if (!std::getline(in, text)) return std::nullopt;
    // The last closing bracket ends the name, since the name may hold brackets too: in "7 (a) b) S
    // 1" open is 2 and close is 7, giving the name "a) b" and S as fields[0].
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    StatLine s;
    s.name = text.substr(open + 1, close - open - 1);
    std::istringstream rest(text.substr(close + 1));
    for (std::string f; rest >> f;) s.fields.push_back(f);
    // process_stats reads up to fields[19], so a shorter line is refused here and callers can
    // index without checking.
    if (s.fields.size() < 20) return std::nullopt;
    return s;
}

// atol skips the blanks before the number and stops at the unit after it. A missing key gives 0,
// as with VmRSS for a process that has ended but is not yet collected.
long status_value(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key + ":")) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

// The live processes whose stat line want accepts.
template <class Want> std::vector<pid_t> live_processes(Want want) {
    std::vector<pid_t> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto stat = read_stat(entry.path() / "stat");
        // A zombie still has a stat line, so it has to be left out by its state.
        if (stat && stat->fields[0] != "Z" && want(*stat))
            out.push_back(static_cast<pid_t>(std::atol(pid.c_str())));
    }
    return out;
}

} // namespace

std::optional<ProcessStats> process_stats(pid_t pid) {
    const auto stat = read_stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return std::nullopt;
    ProcessStats s;
    s.zombie = stat->fields[0] == "Z";
    // utime and stime are fields 14 and 15 of the line, in clock ticks.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Field n of the line is fields[n - 3], because the pid and the name are cut off: 14 becomes
    // 11. With 100 ticks a second, 150 + 50 ticks are 2.0 seconds.
    s.cpu_seconds =
        (std::atof(stat->fields[11].c_str()) + std::atof(stat->fields[12].c_str())) / ticks;
    // The process's status counts the sleeps of its main thread alone; each thread's own
    // status counts its own.
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        // The prefix must match at the line's start, which keeps out the nonvoluntary count; 24 is
        // the prefix's length.
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                s.voluntary_switches += std::atol(line.c_str() + 24);
    }
    s.rss_kb = status_value(pid, "VmRSS");
    s.peak_rss_kb = status_value(pid, "VmHWM");
    s.name = stat->name;
    s.started = std::strtoull(stat->fields[19].c_str(), nullptr, 10);
    return s;
}

std::vector<pid_t> children_named(pid_t parent, const std::string& name) {
    return live_processes([&](const StatLine& s) {
        return (name.empty() || s.name == name) && std::atol(s.fields[1].c_str()) == parent;
    });
}

std::vector<pid_t> process_tree(pid_t root) {
    std::vector<pid_t> out;
    if (!process_stats(root)) return out;
    out.push_back(root);
    // out grows while it is walked, so each process found is later asked for its own children:
    // with root 10, children 11 and 12, and 13 below 11, the result is 10, 11, 12, 13. An index is
    // used because push_back may move the elements.
    for (size_t i = 0; i < out.size(); ++i)
        for (pid_t child : children_named(out[i], "")) out.push_back(child);
    return out;
}

std::vector<pid_t> process_group(pid_t group) {
    // The group is field 5 of the line, the fourth after the name.
    return live_processes(
        [&](const StatLine& s) { return std::atol(s.fields[2].c_str()) == group; });
}

std::string save_stacks(pid_t pid, const std::string& path) {
    std::vector<pid_t> all{pid};
    for (pid_t child : children_named(pid, "")) all.push_back(child);
    std::filesystem::remove(path);
    for (pid_t p : all) {
        ChildProcess gdb;
        if (!gdb.start({"gdb", "-p", std::to_string(p), "-batch", "-ex", "thread apply all bt"}, {},
                       path + ".part", path + ".part")
                 .empty())
            break;
        gdb.wait_for_exit(std::chrono::seconds(60));
        std::ofstream(path, std::ios::app) << "== process " << p << "\n"
                                           << read_file(path + ".part");
    }
    std::filesystem::remove(path + ".part");
    return path;
}

} // namespace vx::e2e
