// The long random run: vx_random_run [--seeds N] [--first-seed S] [--events N]
// [--shrink-seconds N] [--replay FILE] (which prints every step and what it left on the screen).
// Each seed runs in a child process; a failure prints the seed, the shortest step list that still
// fails, and writes that list to a file a test can replay. Exits non-zero on any failure or on
// anything never reached.
#include "tests/random_run/isolated_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace vx::random_run;

// A plain run tries seeds 1, 2 and 3 with 100,000 events each. A non-empty replay_file makes main
// replay that file and leave the other settings unused.
struct Options {
    int seeds = 3;
    uint32_t first_seed = 1;
    int events = 100000;
    int shrink_seconds = 1200;
    std::string replay_file;
};

Options parse(int argc, char** argv) {
    Options o;
    // Options come as pairs of name and value, so the loop moves two at a time: in "--seeds 5" the
    // name is argv[1] and the value argv[2].
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--seeds")
            o.seeds = std::atoi(value);
        else if (name == "--first-seed")
            o.first_seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        else if (name == "--events")
            o.events = std::atoi(value);
        else if (name == "--shrink-seconds")
            o.shrink_seconds = std::atoi(value);
        else if (name == "--replay")
            o.replay_file = value;
        else {
            std::fprintf(stderr, "vx_random_run: unknown option %s\n", name.c_str());
            // Status 2 tells a wrong command line from a run that failed, which ends with 1.
            std::exit(2);
        }
    }
    return o;
}

// Prints the failure and its shortest list, and keeps that list in a file.
void report_failure(const std::string& name, const Outcome& o, int shrink_seconds) {
    std::printf("FAILED %s after %zu steps: %s\n", name.c_str(), o.steps.size(), o.failure.c_str());
    // Shrinking can take up to shrink_seconds, so the failure is written out before it begins and
    // not held in the buffer meanwhile.
    std::fflush(stdout);
    const std::vector<Step> shortest = shrink_failure(o, std::chrono::seconds(shrink_seconds));
    const std::string file = name + ".steps";
    // The '#' makes parse_steps skip the heading. The unnamed stream closes at the end of this
    // statement, so the list is on disk before the replay below begins.
    std::ofstream(file) << "# " << name << ": " << o.failure << "\n" << format_steps(shortest);
    std::printf("shortest list that still fails (%zu steps, kept in %s):\n%s", shortest.size(),
                file.c_str(), format_steps(shortest).c_str());
    std::printf("its replay:\n");
    std::fflush(stdout);
    // One more replay shows whether the shortened list fails by itself, and with which message.
    // The result is only printed; main has already counted the failure.
    const Outcome again = replay(shortest);
    std::printf("replayed: %s\n", again.failure.empty() ? "passes" : again.failure.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (!options.replay_file.empty()) {
        std::ifstream in(options.replay_file);
        std::stringstream text;
        text << in.rdbuf();
        RunOptions trace;
        trace.trace = true;
        const Outcome o = replay(parse_steps(text.str()), trace);
        std::printf("%zu steps replayed: %s\n", o.steps.size(),
                    o.failure.empty() ? "every check held" : o.failure.c_str());
        return o.failure.empty() ? 0 : 1;
    }
    Coverage total;
    int failures = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < options.seeds; ++i) {
        // Seeds follow one another: a first seed of 5 with 3 seeds runs 5, 6 and 7.
        const uint32_t seed = options.first_seed + static_cast<uint32_t>(i);
        const auto seed_began = std::chrono::steady_clock::now();
        RunOptions run_options;
        run_options.progress = true;
        std::printf("seed %u: %d events\n", seed, options.events);
        std::fflush(stdout);
        const Outcome o = run_seed(seed, options.events, run_options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - seed_began).count();
        std::printf("seed %u: %zu events in %.0f s (%.0f events/s): %s\n", seed, o.steps.size(),
                    seconds, static_cast<double>(o.steps.size()) / seconds,
                    o.failure.empty() ? "every check held" : o.failure.c_str());
        std::fflush(stdout);
        // Added before the failure is looked at, so what a failing seed reached still counts. The
        // missing screens are judged on all seeds together, not on each one.
        total.add(o.coverage);
        if (!o.failure.empty()) {
            ++failures;
            // The name also becomes the file's name, so seed 3 leaves random-run-seed-3.steps in
            // the working directory.
            report_failure("random-run-seed-" + std::to_string(seed), o, options.shrink_seconds);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("\n%d seeds, %.0f s in all\n%s", options.seeds, seconds, total.summary().c_str());
    const std::vector<std::string> missing = total.missing();
    for (const std::string& m : missing) std::printf("never reached: %s\n", m.c_str());
    std::printf("%d of %d seeds failed\n", failures, options.seeds);
    // Both conditions must hold for 0. With a small --events value the run can end with 1 though
    // no seed failed, just because some screen was never reached.
    return failures == 0 && missing.empty() ? 0 : 1;
}
