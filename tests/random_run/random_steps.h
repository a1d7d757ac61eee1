#pragma once
// One step of a random run as a user or the desktop causes it, and its text form: one line a
// step, so that a failing run's steps can be pasted into a test and replayed.
#include <string>
#include <vector>

namespace vx::random_run {

enum class Action {
    Key,         // a = key code, b = shift mask
    Move,        // a, b = screen pixels
    Press,       // a, b = screen pixels, c = button
    Release,     // a, b = screen pixels, c = button
    Click,       // a, b = screen pixels, c = button
    DoubleClick, // a, b = screen pixels
    Wheel,       // a, b = screen pixels, c = notches
    Advance,     // a = milliseconds of the virtual clock
    Mode,        // a = index into kModes: the display changes mode and size
    HelpAppears, // the help viewer's window takes the focus
    HelpVanishes,
    Minimize, // the desktop minimises or restores the program's full-screen window
    Restore,
    Quit, // the desktop asks the program to end
};

struct Step {
    Action action = Action::Advance;
    int a = 0;
    int b = 0;
    int c = 0;
    // The message boxes that come up during the step are answered with button
    // (answer + n) % buttons, n counting the boxes of the step.
    int answer = 0;
    friend bool operator==(const Step&, const Step&) = default;
};

// "click 120 340 1 / 2": the action, its numbers, then the answer after the slash.
std::string format_step(const Step& s);
// Throws std::invalid_argument for a line that is not a step.
Step parse_step(const std::string& line);
std::string format_steps(const std::vector<Step>& steps);
// Blank lines and lines starting with '#' are skipped.
std::vector<Step> parse_steps(const std::string& text);

} // namespace vx::random_run
