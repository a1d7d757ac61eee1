#pragma once
// Chooses random but valid steps from a seed, looking at what the program shows: most
// pointer steps land in a control's rectangle, and controls that have just appeared (a
// sub-menu, a box's buttons) are favoured, so that what they lead to is actually reached.
#include "tests/random_run/program_run.h"
#include "tests/random_run/random_steps.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vx::random_run {

class StepChooser {
public:
    explicit StepChooser(uint32_t seed) : rng_(seed) {}
    Step next(const ProgramRun& run);

private:
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    Step key();
    // Notes the controls the user can see now, and which of them have just appeared.
    void look(const ProgramRun& run);
    // A pointer step into a control's rectangle, a fresh one's when asked.
    Step pointer(const ProgramRun& run, bool fresh);
    Point somewhere(const ProgramRun& run);

    std::mt19937 rng_;
    // The controls shown at the last choice, to tell the new ones: form, name, index and
    // screen rectangle, so that the choice depends on nothing but the seed.
    using ShownControl = std::tuple<std::string, std::string, int, int, int, int, int>;
    std::map<ShownControl, int> last_shown_; // the look each was first seen at
    int looks_ = 0;
    // How many looks a control that appeared stays fresh.
    static constexpr int kFreshLooks = 4;
    std::vector<Rect> all_, fresh_; // the shown controls' screen rectangles
};

} // namespace vx::random_run
