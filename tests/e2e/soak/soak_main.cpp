// A soak of the real program: on its own Xvfb under openbox, driven through X input round
// after round across every screen, the sound test, help and the About box, with quiet pauses
// between; the memory and processor time of every process it starts are sampled all along.
// It checks that memory stays flat after the first round, that the program is idle when
// nothing happens, that nothing is printed about X errors, that End Program then YES ends it
// with status 0 and that no process of it outlives it. Prints a table and a verdict; exit
// status 1 when a check fails, 2 when the soak could not run.
//
//   vx_soak --program PATH [--minutes M] [--quiet-seconds S] [--out DIR]
//           [--max-growth-kb K] [--max-quiet-cpu P]
#include "harness/window_manager.h"
#include "main_window_helpers.h"
#include "soak/soak_driver.h"
#include "soak/soak_sampler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace vx::e2e::soak {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1024, kH = 768;

struct Options {
    std::string program;
    double minutes = 30;
    double quiet_seconds = 3;
    std::string out = ".";
    long max_growth_kb = 1024;
    double max_quiet_cpu = 1.0; // per cent of one core
};

// Takes the arguments as pairs of key and value. An unknown key gives nullopt, which main turns
// into the usage text. When a key is repeated, the last value wins, and keys not given keep the
// defaults in Options.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--program")
            o.program = value;
        else if (key == "--minutes")
            o.minutes = std::stod(value);
        else if (key == "--quiet-seconds")
            o.quiet_seconds = std::stod(value);
        else if (key == "--out")
            o.out = value;
        else if (key == "--max-growth-kb")
            o.max_growth_kb = std::stol(value);
        else if (key == "--max-quiet-cpu")
            o.max_quiet_cpu = std::stod(value);
        else
            return std::nullopt;
    }
    // argc counts the program name too, so complete pairs leave it odd. With "--program" alone
    // argc is 2: the loop above never runs, and this test rejects the dangling key.
    if (argc % 2 == 0 || o.program.empty()) return std::nullopt;
    return o;
}

// One finished round. The quiet fields are filled while the steps run, and the end time and memory
// once the last step has brought the main window back.
struct Round {
    double end_s = 0;
    long rss_kb = 0; // the program's, at rest on the main window
    double quiet_cpu_max = 0;
    std::string quiet_cpu_where;
};

class Verdict {
public:
    // Prints its line at once and goes on, so one failure does not hide the results of later
    // checks. A failure sticks: no later pass clears it.
    void check(bool ok, const std::string& what) {
        std::cout << (ok ? "PASS " : "FAIL ") << what << "\n";
        failed_ = failed_ || !ok;
    }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

std::string fmt(double v, int decimals = 1) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(decimals);
    s << v;
    return s.str();
}

// Returns 2 for anything that stops the soak before its first round. From then on a problem
// becomes a failed check, so the table and the verdict are still printed.
int run(const Options& o) {
    // Must come before the sampler is built, because opening its CSV file does not create missing
    // directories.
    std::filesystem::create_directories(o.out);
    E2eSession session;
    ChildProcess wm;
    if (auto err = session.start_display({kW, kH, 24}); !err.empty()) {
        std::cerr << "soak: " << err << "\n";
        return 2;
    }
    if (auto err = start_window_manager(session, WindowManager::Openbox, wm); !err.empty()) {
        std::cerr << "soak: " << err << "\n";
        return 2;
    }
    if (auto err = session.start_program({o.program}); !err.empty()) {
        std::cerr << "soak: " << err << "\n";
        return 2;
    }
    if (!main_window_alone(session, kW, kH)) {
        std::cerr << "soak: the main window did not come up alone\n" << session.program_stderr();
        return 2;
    }
    // Kept for the whole run: after the program has exited, this number still serves to look for
    // leftover members of its process group.
    const pid_t pid = session.program().pid();
    Sampler sampler(pid, std::chrono::seconds(10), o.out + "/soak-samples.csv");

    std::vector<Round> rounds;
    Round current;
    // The driver calls this from inside its steps, on this thread. It writes to the current round
    // through a reference, so that variable has to outlive the driver. Each call takes one second
    // plus the quiet span.
    auto quiet = [&](const std::string& where) {
        sampler.set_activity("quiet: " + where);
        std::this_thread::sleep_for(std::chrono::seconds(1)); // what the last input started
        // Fractions of a second survive down to the millisecond: 2.5 becomes 2500 ms.
        const double cpu = sampler.cpu_percent_over(
            std::chrono::milliseconds(static_cast<long>(o.quiet_seconds * 1000)));
        // With >= rather than >, a round whose readings are all 0 still names a place in the
        // table.
        if (cpu >= current.quiet_cpu_max) {
            current.quiet_cpu_max = cpu;
            current.quiet_cpu_where = where;
        }
    };
    ProgramDriver driver(session, kW, kH, quiet);
    driver.remember_main();
    const auto t0 = Clock::now();
    auto elapsed_s = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    sampler.start();

    std::cout << "round  end_s  program_rss_kb  quiet_cpu_max_%  (where)\n";
    std::string lost;
    // At least two rounds: memory after the first is what is compared.
    while (lost.empty() && (rounds.size() < 2 || elapsed_s() < o.minutes * 60)) {
        // Cleared before the first step, since the quiet callback adds to it from there on.
        current = {};
        for (const Step& step : driver.round()) {
            sampler.set_activity(step.name);
            // Looked at before each step, so a program that has gone is reported as such and the
            // step is not run against an empty screen.
            if (!session.program().running()) lost = "the program ended during " + step.name;
            if (lost.empty()) lost = step.run();
            if (!lost.empty()) {
                lost = step.name + ": " + lost;
                session.save(session.x().screenshot(), "soak-lost");
                break;
            }
        }
        // An interrupted round is not stored. Its memory was not read at rest on the main window,
        // so it could not be compared with the others.
        if (!lost.empty()) break;
        sampler.set_activity("round end");
        current.end_s = elapsed_s();
        if (const auto s = process_stats(pid)) current.rss_kb = s->rss_kb;
        rounds.push_back(current);
        std::cout << rounds.size() << "  " << fmt(current.end_s) << "  " << current.rss_kb << "  "
                  << fmt(current.quiet_cpu_max, 2) << "  (" << current.quiet_cpu_where << ")"
                  << std::endl;
    }
    // Read while the program is still up, as its figures go away with the process.
    const long program_hwm = process_stats(pid) ? process_stats(pid)->peak_rss_kb : 0;
    // A copy of what has been seen up to here, looked up again once the program has ended.
    const std::vector<SeenProcess> ours = sampler.seen();

    Verdict verdict;
    verdict.check(lost.empty(), "every step answered" + (lost.empty() ? "" : " (" + lost + ")"));
    sampler.set_activity("exit");
    std::optional<ExitStatus> status;
    // After a lost step the screen is in an unknown state, so the exit is not tried. The status
    // then stays empty, and the two checks that need it fail as well.
    if (lost.empty()) {
        const std::string err = driver.end_program();
        verdict.check(err.empty(), "End Program then YES" + (err.empty() ? "" : ": " + err));
        status = session.program().wait_for_exit(std::chrono::seconds(15));
    }
    sampler.stop();
    verdict.check(status && status->exited && status->code == 0,
                  "exit status 0 (" + (status ? status->describe() : "still running") + ")");
    // Whatever was ours and still runs, a second after the end.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<std::string> orphans;
    // Without a status the program may itself still be running and would be listed as its own
    // orphan.
    if (status) {
        // The start time must match too, because the system may have given the pid to an unrelated
        // process since. Zombies do not count as running.
        for (const SeenProcess& p : ours)
            if (const auto s = process_stats(p.pid); s && !s->zombie && s->started == p.started)
                orphans.push_back(p.name + " " + std::to_string(p.pid));
        // Also catches members of the program's process group that no sample happened to see.
        for (pid_t p : process_group(pid)) orphans.push_back("group member " + std::to_string(p));
    }
    std::string orphan_list;
    for (const std::string& o2 : orphans) orphan_list += " " + o2;
    verdict.check(status && orphans.empty(), "no process outlives the program" + orphan_list);
    // Read after the exit, so messages printed while shutting down are included. Other output is
    // shown as a note and fails nothing.
    const std::string err_text = session.program_stderr();
    verdict.check(err_text.find("X Error") == std::string::npos, "no X error printed");
    if (!err_text.empty()) std::cout << "note: the program printed:\n" << err_text << "\n";

    if (rounds.size() >= 2) {
        // The limit applies to the total growth, not to the rate. With 50000 kB after round 1 and
        // 50600 kB after round 4, growth is 600 kB, within the default 1024, and the rate is 600 /
        // 3 = 200 kB a round. Two rounds are needed, or that division would be by zero.
        const long growth = rounds.back().rss_kb - rounds.front().rss_kb;
        const double per_round =
            static_cast<double>(growth) / static_cast<double>(rounds.size() - 1);
        verdict.check(
            growth <= o.max_growth_kb,
            "memory flat after the first round: " + std::to_string(rounds.front().rss_kb) +
                " kB -> " + std::to_string(rounds.back().rss_kb) + " kB over " +
                std::to_string(rounds.size() - 1) + " rounds (" + fmt(per_round) +
                " kB a round, limit " + std::to_string(o.max_growth_kb) + " kB)");
    }
    // The worst quiet span of the whole run decides, not an average, so a single busy screen is
    // enough to fail the check.
    double quiet_max = 0;
    std::string quiet_where;
    for (const Round& r : rounds)
        if (r.quiet_cpu_max >= quiet_max) {
            quiet_max = r.quiet_cpu_max;
            quiet_where = r.quiet_cpu_where;
        }
    verdict.check(quiet_max <= o.max_quiet_cpu, "idle between actions: at most " +
                                                    fmt(quiet_max, 2) + " % of a core (" +
                                                    quiet_where + ")");

    const auto [peak_name, peak_cpu] = sampler.peak_process_cpu();
    std::cout << "minutes: " << fmt(elapsed_s() / 60) << ", rounds: " << rounds.size() << "\n"
              << "program memory: " << (rounds.empty() ? 0 : rounds.front().rss_kb)
              << " kB after round 1, " << (rounds.empty() ? 0 : rounds.back().rss_kb)
              << " kB at the end, peak (VmHWM) " << program_hwm << " kB; help viewer peak "
              << sampler.peak_rss_kb("vexilune-help") << " kB\n"
              << "peak CPU over a 10 s sample: " << fmt(sampler.peak_cpu_percent())
              << " % of a core, all processes; " << fmt(peak_cpu) << " % (" << peak_name
              << ") alone\n"
              << "samples: " << o.out << "/soak-samples.csv\n"
              << "verdict: " << (verdict.failed() ? "FAIL" : "PASS") << std::endl;
    // The window manager is a separate child from the program and is ended here, after the report.
    wm.kill_all();
    return verdict.failed() ? 1 : 0;
}

} // namespace
} // namespace vx::e2e::soak

int main(int argc, char** argv) {
    const auto options = vx::e2e::soak::parse(argc, argv);
    if (!options) {
        std::cerr << "usage: vx_soak --program PATH [--minutes M] [--quiet-seconds S] [--out DIR]"
                     " [--max-growth-kb K] [--max-quiet-cpu P]\n";
        return 2;
    }
    return vx::e2e::soak::run(*options);
}
