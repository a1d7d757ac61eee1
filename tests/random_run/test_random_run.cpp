// The program under random but valid input. A fixed-seed run must reach every screen and
// sub-menu with every check holding after every step; the step lists of faults once found
// replay clean; a failing list shrinks to what makes it fail.
#include "tests/random_run/isolated_run.h"
#include "tests/random_run/random_steps.h"
#include "tests/random_run/shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace vx::random_run {
namespace {

// Runs the seed's steps, expecting every check to hold; a failure prints what it needs to be
// replayed: the seed and its shortest failing list.
Outcome clean_run(uint32_t seed, int steps) {
    const Outcome o = run_seed(seed, steps);
    if (!o.failure.empty()) {
        const std::vector<Step> shortest = shrink_failure(o, std::chrono::seconds(300));
        ADD_FAILURE() << "seed " << seed << " failed after " << o.steps.size()
                      << " steps: " << o.failure << "\nshortest list that still fails:\n"
                      << format_steps(shortest);
    }
    EXPECT_EQ(o.coverage.steps, steps);
    return o;
}

// Long enough to reach everything (the video card modes screen, the last, after about 5,900
// steps; about 30 s of processor time under the sanitizers); the ctest entry of its own keeps
// it out of the quick loop.
TEST(RandomRunLong, FixedSeedReachesEveryScreenAndSubMenuWithEveryCheckHolding) {
    const Outcome o = clean_run(25, 7000);
    EXPECT_EQ(o.coverage.missing(), std::vector<std::string>{}) << o.coverage.summary();
    // The program ended and started again more than once, boxes were answered.
    EXPECT_GE(o.coverage.ends, 2) << o.coverage.summary();
    EXPECT_FALSE(o.coverage.boxes.empty()) << o.coverage.summary();
    std::cout << o.coverage.summary();
}

TEST(RandomRun, ShortFixedSeedRunKeepsEveryCheck) {
    EXPECT_FALSE(clean_run(7, 200).coverage.screens.empty());
}

// The same seed gives the same steps, so a seed printed by a failure is enough to replay it.
TEST(RandomRun, ASeedChoosesTheSameStepsEveryTime) {
    const Outcome first = run_seed(11, 20), second = run_seed(11, 20);
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_NE(first.steps, run_seed(12, 20).steps);
}

struct Regression {
    const char* name;
    const char* steps;
};

void PrintTo(const Regression& r, std::ostream* os) {
    *os << r.name;
}

class Replayed : public ::testing::TestWithParam<Regression> {};

TEST_P(Replayed, EveryCheckHolds) {
    const std::vector<Step> steps = parse_steps(GetParam().steps);
    const Outcome o = replay(steps);
    EXPECT_EQ(o.failure, "");
    EXPECT_EQ(o.steps.size(), steps.size());
}

// Step lists the random run once failed on, replayed as it found them. (A step that finds the
// program ended only starts it, on the desktop its answer picks.)
INSTANTIATE_TEST_SUITE_P(
    Found, Replayed,
    ::testing::Values(
        // A start whose step's answer is 3 (mod 4) finds a copy already running: its box
        // ends it at once, leaving the taskbar to the copy that runs (the end's check once
        // took that for a fault).
        Regression{"SecondCopyLeavesTheTaskbarToTheFirst", "advance 10 / 3\n"
                                                           "advance 10 / 0\n"},
        // The display changed size while the program was minimised: given back, every form
        // of the full-screen window kept the old size (seed 2's first fault).
        Regression{"ModeChangedWhileMinimisedGivesFormsTheNewSize", "advance 101 / 2\n"
                                                                    "minimize / 5\n"
                                                                    "mode 3 / 4\n"
                                                                    "restore / 0\n"},
        // With the calibration entry's text box up, a click on the main window's toolbar
        // still opened a screen over it: the box was not modal to the main window.
        Regression{"TheTextBoxKeepsTheMainWindowFromOpeningScreens", "move 659 365 / 9\n"
                                                                     "mode 4 / 5\n"
                                                                     "click 92 554 1 / 15\n"
                                                                     "click 188 592 1 / 9\n"
                                                                     "click 97 199 1 / 10\n"
                                                                     "press 601 374 1 / 4\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomRunSteps, EveryStepReadsBackAsWritten) {
    const std::vector<Step> steps = {
        {Action::Key, 113, 1, 0, 3},        {Action::Move, 12, 700, 0, 0},
        {Action::Press, 5, 6, 2, 1},        {Action::Release, 5, 6, 4, 1},
        {Action::Click, -3, 9, 1, 7},       {Action::DoubleClick, 1365, 767, 0, 2},
        {Action::Wheel, 40, 50, -3, 0},     {Action::Advance, 9999, 0, 0, 5},
        {Action::Mode, 3, 0, 0, 0},         {Action::HelpAppears, 0, 0, 0, 1},
        {Action::HelpVanishes, 0, 0, 0, 0}, {Action::Minimize, 0, 0, 0, 0},
        {Action::Restore, 0, 0, 0, 6},      {Action::Quit, 0, 0, 0, 0},
    };
    EXPECT_EQ(parse_steps("# a comment\n\n" + format_steps(steps)), steps);
}

TEST(RandomRunSteps, ALineThatIsNoStepIsRefused) {
    for (const char* line : {"jump 1 2 / 0", "click 1 2 / 0", "click 1 2 3", "key 113 0 / 1 9",
                             "advance x / 0", "quit 1 / 0", ""}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(parse_step(line), std::invalid_argument);
    }
}

struct ShrinkCase {
    const char* name;
    std::vector<int> causes; // the list fails while it holds all of these, in order
};

class Shrunk : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(Shrunk, ToJustWhatMakesItFail) {
    std::vector<int> items(200);
    for (int i = 0; i < 200; ++i) items[static_cast<size_t>(i)] = i;
    const std::vector<int>& causes = GetParam().causes;
    int tries = 0;
    const auto fails = [&](const std::vector<int>& list) {
        ++tries;
        return std::includes(list.begin(), list.end(), causes.begin(), causes.end());
    };
    EXPECT_EQ(shrink_list<int>(items, fails), causes);
    EXPECT_LT(tries, 2000);
}

INSTANTIATE_TEST_SUITE_P(Lists, Shrunk,
                         ::testing::Values(ShrinkCase{"OneItem", {137}},
                                           ShrinkCase{"FirstAndLast", {0, 199}},
                                           ShrinkCase{"Three", {17, 42, 43}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::random_run
