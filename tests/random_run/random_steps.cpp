/*
 * Turns steps into lines of text and lines back into steps. Both directions use one table that
 * gives each action its word and how many numbers follow it, so writing and reading can't drift
 * apart. The list functions work line by line through the single-step ones, and a line that
 * doesn't fit the table throws.
 */
#include "tests/random_run/random_steps.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vx::random_run {

namespace {

struct ActionName {
    Action action;
    const char* name;
    int numbers; // how many of a, b, c the action takes
};

// A new Action needs a row here and a larger array size; without the row, name_of throws when such
// a step is written.
constexpr std::array<ActionName, 14> kActionNames = {{
    {Action::Key, "key", 2},
    {Action::Move, "move", 2},
    {Action::Press, "press", 3},
    {Action::Release, "release", 3},
    {Action::Click, "click", 3},
    {Action::DoubleClick, "dblclick", 2},
    {Action::Wheel, "wheel", 3},
    {Action::Advance, "advance", 1},
    {Action::Mode, "mode", 1},
    {Action::HelpAppears, "help-appears", 0},
    {Action::HelpVanishes, "help-vanishes", 0},
    {Action::Minimize, "minimize", 0},
    {Action::Restore, "restore", 0},
    {Action::Quit, "quit", 0},
}};

const ActionName& name_of(Action a) {
    for (const ActionName& n : kActionNames)
        if (n.action == a) return n;
    throw std::invalid_argument("an action without a name");
}

} // namespace

std::string format_step(const Step& s) {
    const ActionName& n = name_of(s.action);
    std::ostringstream out;
    out << n.name;
    const std::array<int, 3> numbers = {s.a, s.b, s.c};
    // Numbers the action doesn't take are left out, so they read back as 0: a move with c = 1
    // returns with c = 0.
    for (int i = 0; i < n.numbers; ++i) out << ' ' << numbers[static_cast<size_t>(i)];
    out << " / " << s.answer;
    return out.str();
}

Step parse_step(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    for (const ActionName& n : kActionNames) {
        if (word != n.name) continue;
        Step s;
        s.action = n.action;
        std::array<int, 3> numbers = {0, 0, 0};
        for (int i = 0; i < n.numbers; ++i) in >> numbers[static_cast<size_t>(i)];
        std::string slash;
        in >> slash >> s.answer;
        std::string rest;
        // A missing or non-numeric value leaves the stream failed, as in "advance x / 0". That is
        // tested before trying for another word, since at the end of a good line that attempt
        // fails too. In "key 113 0 / 1 9" it finds the 9, and the line is refused.
        if (!in || slash != "/" || (in >> rest))
            throw std::invalid_argument("not a step: \"" + line + "\"");
        s.a = numbers[0];
        s.b = numbers[1];
        s.c = numbers[2];
        return s;
    }
    throw std::invalid_argument("not a step: \"" + line + "\"");
}

std::string format_steps(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& s : steps) text += format_step(s) + "\n";
    return text;
}

std::vector<Step> parse_steps(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        steps.push_back(parse_step(line.substr(first)));
    }
    return steps;
}

} // namespace vx::random_run
