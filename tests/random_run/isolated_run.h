#pragma once
// Runs the program in a child process, so that a sanitizer's report, a crash or a hang ends
// only the child: the parent still has every step that led there, and can shrink and print
// them.
#include "tests/random_run/program_run.h"
#include "tests/random_run/random_steps.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::random_run {

struct Outcome {
    std::string failure;        // empty when every step held and the child ended cleanly
    std::vector<Step> steps;    // the steps performed, the failing one last
    std::vector<size_t> starts; // the steps that started the program, by index
    Coverage coverage;
};

struct RunOptions {
    // A child that computes this long without finishing a step is taken for hung (or waits
    // ten times as long without computing).
    std::chrono::seconds step_limit{120};
    // Silences the child's own output (a sanitizer's report) while shrinking.
    bool quiet = false;
    // Prints how far the run has come every few thousand steps.
    bool progress = false;
    // Prints every step and what the program shows after it.
    bool trace = false;
};

// count steps chosen from seed, on the program started afresh.
Outcome run_seed(uint32_t seed, int count, const RunOptions& options = {});
// The given steps on the program started afresh.
Outcome replay(const std::vector<Step>& steps, const RunOptions& options = {});
// What kind of failure it is ("front", "crash", "hang", ...): a shrunk list must fail alike.
std::string failure_kind(const std::string& failure);
// The shortest list found (within budget) that fails as outcome did.
std::vector<Step> shrink_failure(const Outcome& outcome, std::chrono::seconds budget);

} // namespace vx::random_run
