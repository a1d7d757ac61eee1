#pragma once
// vexilune-render's command line, read into what it asks for before anything is drawn, so
// that every malformed argument is reported with a reason and nothing is rendered.
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::render {

constexpr int kLargest = 16384; // pixels a side

struct Action {
    enum class Kind { Click, Key };
    Kind kind = Kind::Click;
    std::string control; // a click's control name
    int index = -1;      // its index in a control array, -1 for none
    int key = 0;         // a key's code
};

struct Options {
    std::string screen;
    int width = 0, height = 0, depth = 32;
    std::string out;
    bool panel = false;
    std::vector<Action> actions; // in the order given
};

// Throws std::invalid_argument with the reason (the usage line when arguments are missing).
Options parse_options(int argc, const char* const* argv);

} // namespace vx::render
