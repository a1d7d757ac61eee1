/*
 * Turns the argument list into an Options value, or throws at the first fault found. Screen, size
 * and output come first by position, then options in any order. Clicks and keys go into one shared
 * list, so their order relative to each other is kept. Small helpers convert the numbers, key
 * names and control names, and raise their own errors through the same function.
 */
#include "render_options.h"

#include "runtime/keys.h"

#include <algorithm>
#include <map>

namespace vx::render {

namespace {

[[noreturn]] void usage_error(const std::string& why) {
    throw std::invalid_argument(why);
}

// Text and values too big for an int give the same message. A sign is accepted, so ranges are left
// to the caller.
int number(const std::string& s, const char* what) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(s, &used);
    } catch (const std::exception&) {
        usage_error(std::string(what) + " is not a number: " + s);
    }
    // Conversion stops at the first character that does not fit: "12px" uses 2 of 4 and is
    // refused.
    if (used != s.size()) usage_error(std::string(what) + " is not a number: " + s);
    return n;
}

int key_code(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"Shift", key::Shift}, {"Escape", key::Escape}, {"Space", key::Space}};
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int n = std::stoi(name.substr(1));
        // Relies on the function keys having consecutive codes: F12 is F1 + 11. F0 and F13 fall
        // through to the error.
        if (n >= 1 && n <= 12) return key::F1 - 1 + n;
    }
    usage_error("unknown key " + name);
}

// "CONTROL" or "CONTROL(INDEX)".
Action click(const std::string& spec) {
    Action a;
    a.control = spec;
    // Without both brackets the whole text is the control name. An empty text has no bracket, so
    // back() is not reached on it.
    if (const auto open = spec.find('('); open != std::string::npos && spec.back() == ')') {
        a.control = spec.substr(0, open);
        // For "List(12)" the bracket is at 4 and the size is 8, so 2 characters are taken from
        // position 5. "List()" leaves nothing and is refused as a number.
        a.index = number(spec.substr(open + 1, spec.size() - open - 2), "the control index");
    }
    return a;
}

} // namespace

Options parse_options(int argc, const char* const* argv) {
    if (argc < 4)
        usage_error("usage: vexilune-render SCREEN WIDTHxHEIGHT OUT.png [--panel] [--depth BITS] "
                    "[--click CONTROL[(INDEX)]]... [--key KEY]...");
    Options o;
    o.screen = argv[1];
    const std::string size = argv[2];
    const auto x = size.find('x');
    if (x == std::string::npos) usage_error("the size must be WIDTHxHEIGHT: " + size);
    o.width = number(size.substr(0, x), "the width");
    o.height = number(size.substr(x + 1), "the height");
    if (o.width < 1 || o.height < 1 || o.width > kLargest || o.height > kLargest)
        usage_error("the size must be 1 to " + std::to_string(kLargest) +
                    " pixels a side: " + size);
    o.out = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken even if it begins with dashes.
        auto value = [&] {
            if (i + 1 >= argc) usage_error(a + " needs a value");
            return std::string(argv[++i]);
        };
        if (a == "--panel") {
            o.panel = true;
        } else if (a == "--depth") {
            o.depth = number(value(), "the depth");
        } else if (a == "--click") {
            o.actions.push_back(click(value()));
        } else if (a == "--key") {
            Action k;
            k.kind = Action::Kind::Key;
            k.key = key_code(value());
            o.actions.push_back(k);
        } else {
            usage_error("unknown option " + a);
        }
    }
    // Tested after the loop, so when the option is repeated only the last depth has to be valid.
    if (o.depth != 8 && o.depth != 16 && o.depth != 24 && o.depth != 32)
        usage_error("the depth must be 8, 16, 24 or 32");
    return o;
}

} // namespace vx::render
