#include "tests/random_run/step_chooser.h"

#include "runtime/keys.h"

#include <array>
#include <vector>

namespace vx::random_run {

namespace {

constexpr std::array<int, 10> kNamedKeys = {key::Shift,  key::Escape, key::Space, key::Tab,
                                            key::Return, key::Left,   key::Up,    key::Right,
                                            key::Down,   key::Delete};

// Percent of steps of each kind, in order; what is left over advances the clock.
struct Mix {
    int key = 20, pointer_on_control = 45, pointer_anywhere = 6, mode = 2, help = 2, minimise = 1,
        quit = 0; // quit is counted in tenths of a percent below
};

} // namespace

Step StepChooser::next(const ProgramRun& run) {
    Step s;
    // Also the desktop a start finds (see ProgramRun::start): 4 kinds in each mode.
    s.answer = below(4 * static_cast<int>(kModes.size()));
    // A minimised program waits for the desktop to give it back.
    if (run.minimised() && chance(60)) {
        s.action = Action::Restore;
        return s;
    }
    look(run);
    // What has just appeared (a sub-menu, a screen's panel) is where a user goes next.
    if (!fresh_.empty() && chance(60)) {
        Step p = pointer(run, true);
        p.answer = s.answer;
        return p;
    }
    const Mix mix;
    int roll = below(1000);
    auto take = [&](int percent) {
        roll -= percent * 10;
        return roll < 0;
    };
    if (roll < 2) {
        s.action = Action::Quit;
        return s;
    }
    roll -= 2;
    if (take(mix.key)) {
        Step k = key();
        k.answer = s.answer;
        return k;
    }
    if (take(mix.pointer_on_control)) {
        Step p = pointer(run, false);
        p.answer = s.answer;
        return p;
    }
    if (take(mix.pointer_anywhere)) {
        const Point at = somewhere(run);
        s.action = chance(50) ? Action::Move : chance(50) ? Action::Click : Action::Wheel;
        s.a = at.x;
        s.b = at.y;
        s.c = s.action == Action::Wheel ? below(7) - 3 : (chance(80) ? 1 : 2);
        return s;
    }
    if (take(mix.mode)) {
        s.action = Action::Mode;
        s.a = below(static_cast<int>(kModes.size()));
        return s;
    }
    if (take(mix.help)) {
        s.action = chance(50) ? Action::HelpAppears : Action::HelpVanishes;
        return s;
    }
    if (take(mix.minimise)) {
        s.action = Action::Minimize;
        return s;
    }
    // Mostly moments, sometimes seconds for the clocks and the loading pauses.
    s.action = Action::Advance;
    s.a = chance(60) ? below(200) : chance(75) ? 200 + below(1800) : 2000 + below(8000);
    return s;
}

Step StepChooser::key() {
    Step s;
    s.action = Action::Key;
    const int kind = below(10);
    if (kind < 4)
        s.a = key::F1 + below(9);
    else if (kind < 9)
        s.a = kNamedKeys[static_cast<size_t>(below(static_cast<int>(kNamedKeys.size())))];
    else
        s.a = 'A' + below(26);
    s.b = chance(15) ? shiftmask::Shift : 0;
    return s;
}

Point StepChooser::somewhere(const ProgramRun& run) {
    const DisplayMode m = kModes[static_cast<size_t>(run.mode_index())];
    return {below(m.width), below(m.height)};
}

void StepChooser::look(const ProgramRun& run) {
    all_.clear();
    fresh_.clear();
    std::map<ShownControl, int> shown;
    ++looks_;
    if (const test::MainWindowFixture* program = run.program()) {
        const Application& app = program->app;
        // The forms the user can see: the top one of every window.
        std::vector<const Form*> forms;
        const auto& z = app.shown_forms();
        for (auto it = z.rbegin(); it != z.rend(); ++it) {
            bool covered = false;
            for (const Form* f : forms) covered = covered || f->hWnd() == (*it)->hWnd();
            if (!covered) forms.push_back(*it);
        }
        for (const Form* f : forms)
            for (const Control* c : f->Controls()) {
                const Rect r = c->screen_bounds();
                if (!c->shown() || !c->takes_pointer() || r.empty()) continue;
                all_.push_back(r);
                ShownControl key{f->Name(), c->Name(), c->Index(), r.x, r.y, r.width, r.height};
                // Shown since a few looks ago: the user has only just got there.
                const auto seen = last_shown_.find(key);
                const int since = seen == last_shown_.end() ? looks_ : seen->second;
                if (looks_ - since < kFreshLooks) fresh_.push_back(r);
                shown.emplace(std::move(key), since);
            }
    }
    last_shown_ = std::move(shown);
}

Step StepChooser::pointer(const ProgramRun& run, bool fresh) {
    Step s;
    Point at;
    const std::vector<Rect>& from = fresh ? fresh_ : all_;
    if (from.empty()) {
        at = somewhere(run);
    } else {
        const Rect r = from[static_cast<size_t>(below(static_cast<int>(from.size())))];
        at = {r.x + below(r.width), r.y + below(r.height)};
    }
    s.a = at.x;
    s.b = at.y;
    // Into what has just appeared a user mostly clicks.
    const int kind = fresh && chance(40) ? 0 : below(100);
    s.action = kind < 45   ? Action::Click
               : kind < 75 ? Action::Move
               : kind < 83 ? Action::DoubleClick
               : kind < 90 ? Action::Press
               : kind < 95 ? Action::Release
                           : Action::Wheel;
    s.c = s.action == Action::Wheel ? below(7) - 3
          : chance(85)              ? mouse::Left
          : chance(50)              ? mouse::Right
                                    : mouse::Middle;
    return s;
}

} // namespace vx::random_run
