/*
 * Forks a child that performs steps on a ProgramRun and reports them as lines through a pipe,
 * while the parent turns the lines back into an Outcome and adds its verdict on how the child
 * ended. run_seed and replay differ only in the callback that supplies the next step, so chosen
 * and recorded steps take the same path. shrink_failure replays shorter candidates along that path
 * and accepts those that fail in the same kind. Since a step is reported before it is performed,
 * the one that kills the child is already in the parent's list.
 */
#include "tests/random_run/isolated_run.h"

#include "tests/random_run/shrink.h"
#include "tests/random_run/step_chooser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace vx::random_run {

namespace {

// The child's report, one line each: "step ..." before a step is performed, "fail ..." for a
// broken check, the coverage, then "done".
void write_line(int fd, const std::string& line) {
    // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
    // stopped; a write that fails drops the rest of the line.
    const std::string out = line + "\n";
    size_t sent = 0;
    while (sent < out.size()) {
        const ssize_t n = ::write(fd, out.data() + sent, out.size() - sent);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Processor time the child has used so far, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(f), {}};
    // The command name in parentheses may hold blanks; the fields after it are plain.
    const size_t name_end = stat.rfind(')');
    // A stat file that cannot be read leaves the text empty, which ends here as 0 seconds.
    if (name_end == std::string::npos) return 0;
    std::istringstream fields(stat.substr(name_end + 1));
    std::string skip;
    // Reading starts at field 3, just after the name. Skipping eleven fields leaves 14 and 15
    // next, the user and system time in clock ticks; at 100 ticks a second, 250 ticks are 2.5
    // seconds.
    for (int field = 3; field < 14; ++field) fields >> skip; // state .. cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The number goes before the name, because a name may hold blanks and is read back as the rest of
// the line.
void write_coverage(int fd, const Coverage& c) {
    for (const auto& [k, v] : c.screens) write_line(fd, "screen " + std::to_string(v) + " " + k);
    for (const auto& [k, v] : c.sub_menus) write_line(fd, "submenu " + std::to_string(v) + " " + k);
    for (const auto& [k, v] : c.boxes) write_line(fd, "box " + std::to_string(v) + " " + k);
    write_line(fd, "counts " + std::to_string(c.starts) + " " + std::to_string(c.ends) + " " +
                       std::to_string(c.steps));
}

// A long run says now and then how far it has come.
constexpr int kProgressEvery = 5000;

void write_progress(int fd, const Coverage& c) {
    write_line(fd, "progress " + std::to_string(c.steps) + " steps, " + std::to_string(c.starts) +
                       " starts, " + std::to_string(c.screens.size()) + " screens, " +
                       std::to_string(c.sub_menus.size()) + " sub-menus reached");
}

// Splits a report line at its first word and files the rest in the outcome. A "start" line comes
// just before its "step" line, so the size of steps at that moment is the index of the starting
// step. A line with an unknown first word is ignored.
void read_line(Outcome& o, const std::string& line, bool& done, bool progress) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    auto counted = [&](std::map<std::string, int>& m) {
        std::istringstream r(rest);
        int n = 0;
        r >> n;
        std::string name;
        std::getline(r, name);
        // The name still has the blank that followed the number, which is cut off: "box 3 Save
        // changes" adds 3 under "Save changes". An empty name has nothing to cut and is counted
        // under the empty key.
        m[name.empty() ? name : name.substr(1)] += n;
    };
    if (word == "start")
        o.starts.push_back(o.steps.size());
    else if (word == "step")
        o.steps.push_back(parse_step(rest));
    else if (word == "fail")
        o.failure = rest;
    else if (word == "screen")
        counted(o.coverage.screens);
    else if (word == "submenu")
        counted(o.coverage.sub_menus);
    else if (word == "box")
        counted(o.coverage.boxes);
    else if (word == "counts") {
        std::istringstream r(rest);
        r >> o.coverage.starts >> o.coverage.ends >> o.coverage.steps;
    } else if (word == "progress" && progress) {
        std::printf("  %s\n", rest.c_str());
        std::fflush(stdout);
    } else if (word == "done")
        done = true;
}

Outcome failed(std::string why) {
    Outcome o;
    o.failure = std::move(why);
    return o;
}

// Forks; the child performs steps while next_step gives one, and reports; the parent reads
// the report and judges how the child ended.
Outcome isolated(const std::function<bool(int, Step&, const ProgramRun&)>& next_step,
                 const RunOptions& options) {
    int fds[2];
    if (::pipe(fds) != 0) return failed("crash: no pipe to a child");
    // Output still in the buffers would be copied by fork and could be printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return failed("crash: no child process");
    if (pid == 0) {
        ::close(fds[0]);
        if (options.quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        int code = 0;
        {
            // std::exit does not destroy locals, so this block ends the run first. Its folder is
            // removed and its memory freed before the leak check looks, and a crash while that
            // happens leaves the report without "done".
            ProgramRun run;
            Step s;
            for (int i = 0; next_step(i, s, run); ++i) {
                if (i > 0 && i % kProgressEvery == 0) write_progress(fds[1], run.coverage());
                // ProgramRun::step takes a step as the starting one when no program is running, so
                // that has to be asked before the step is performed.
                if (!run.running()) write_line(fds[1], "start");
                write_line(fds[1], "step " + format_step(s));
                std::string why = run.step(s);
                if (options.trace)
                    std::fprintf(stderr, "%s -> %s\n", format_step(s).c_str(),
                                 run.describe().c_str());
                if (!why.empty()) {
                    write_line(fds[1], "fail " + why);
                    code = 1;
                    break;
                }
            }
            // Written after a broken check too, so a failed run still reports what it reached.
            write_coverage(fds[1], run.coverage());
        }
        write_line(fds[1], "done");
        // exit, not _exit: the leak check runs on the way out.
        std::exit(code);
    }
    ::close(fds[1]);
    Outcome o;
    bool done = false, hung = false;
    std::string pending;
    // A step hangs when it computes for the whole limit; on a machine busy with other work
    // the wall clock says little about that. One that waits without computing (a lock) is
    // given ten times as long.
    const auto limit = options.step_limit;
    double cpu_at_step = 0;
    auto wall_at_step = std::chrono::steady_clock::now();
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 1000);
        // Nothing arrived for a second, which is the moment to ask whether the child hangs. With
        // the default limit of 120 that means 120 s of processor time or 1200 s of waiting since
        // the last report.
        if (ready == 0) {
            const double computing = cpu_seconds(pid) - cpu_at_step;
            const auto waiting = std::chrono::steady_clock::now() - wall_at_step;
            if (computing >= static_cast<double>(limit.count()) || waiting >= 10 * limit) {
                hung = true;
                ::kill(pid, SIGKILL);
                break;
            }
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // The parent has closed its own write end, so the read gives 0 once the child is gone.
        if (n <= 0) break;
        // Whatever arrives is a sign of life and restarts both measures, processor time and wall
        // clock.
        cpu_at_step = cpu_seconds(pid);
        wall_at_step = std::chrono::steady_clock::now();
        pending.append(buffer, static_cast<size_t>(n));
        // A read may end in the middle of a line; the tail stays in pending until its newline
        // arrives.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            read_line(o, pending.substr(0, end), done, options.progress);
            pending.erase(0, end + 1);
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The order matters. A hung child was killed from here, and its SIGKILL would otherwise be
    // reported as a crash; a broken check exits with code 1, and its own text says more than that
    // status. What remains is a signal, a missing "done" or a bad status at exit.
    if (hung)
        o.failure =
            "hang: no step ended within " + std::to_string(limit.count()) + " s of processor time";
    else if (!o.failure.empty())
        return o;
    else if (WIFSIGNALED(status))
        o.failure = "crash: killed by signal " + std::to_string(WTERMSIG(status));
    else if (!done || WEXITSTATUS(status) != 0)
        o.failure = "crash: exit status " + std::to_string(WEXITSTATUS(status)) +
                    (done ? " after the last step (a leak?)" : "") +
                    " (the sanitizer's report is above)";
    return o;
}

} // namespace

Outcome run_seed(uint32_t seed, int count, const RunOptions& options) {
    // The child advances its own copy of the chooser after the fork, so the parent learns the
    // chosen steps from the report alone. Holding it by shared_ptr keeps the callback copyable, as
    // std::function requires.
    auto chooser = std::make_shared<StepChooser>(seed);
    return isolated(
        [count, chooser](int i, Step& s, const ProgramRun& run) {
            if (i >= count) return false;
            s = chooser->next(run);
            return true;
        },
        options);
}

Outcome replay(const std::vector<Step>& steps, const RunOptions& options) {
    return isolated(
        [&steps](int i, Step& s, const ProgramRun&) {
            if (i >= static_cast<int>(steps.size())) return false;
            s = steps[static_cast<size_t>(i)];
            return true;
        },
        options);
}

// Keeps the text before the first colon: "crash: killed by signal 11" gives "crash". Text without
// a colon is kept whole.
std::string failure_kind(const std::string& failure) {
    return failure.substr(0, failure.find(':'));
}

std::vector<Step> shrink_failure(const Outcome& outcome, std::chrono::seconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    const std::string kind = failure_kind(outcome.failure);
    RunOptions quiet;
    quiet.quiet = true;
    // Runs a candidate in a fresh child. It counts only if it fails in the same kind, so shrinking
    // a hang cannot drift into some crash.
    const auto fails = [&](const std::vector<Step>& candidate) {
        const Outcome o = replay(candidate, quiet);
        return !o.failure.empty() && failure_kind(o.failure) == kind;
    };
    // A start depends on nothing before it: the steps from the last start on most often fail
    // alone, and that spares most of the replays.
    std::vector<Step> steps = outcome.steps;
    // Goes from the last start backwards, shortest list first: with starts at 0, 40 and 90 it
    // tries the steps from 90 on, then those from 40 on. Index 0 would be the whole list, which is
    // the failure already at hand.
    for (auto it = outcome.starts.rbegin(); it != outcome.starts.rend(); ++it) {
        if (*it == 0) break;
        const std::vector<Step> rest(outcome.steps.begin() + static_cast<std::ptrdiff_t>(*it),
                                     outcome.steps.end());
        if (fails(rest)) {
            steps = rest;
            break;
        }
    }
    // The replays above may have used up the budget, so a negative rest is raised to zero.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(until - std::chrono::steady_clock::now());
    return shrink_list<Step>(steps, fails, std::max(left, std::chrono::seconds(0)));
}

} // namespace vx::random_run
