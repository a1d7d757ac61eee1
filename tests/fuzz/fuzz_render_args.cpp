// vexilune-render's command line: the input is its arguments, separated by NUL bytes.
#include "tools/render_options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"vexilune-render"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    try {
        const vx::render::Options o =
            vx::render::parse_options(static_cast<int>(args.size()), argv.data());
        if (o.width < 1 || o.height < 1 || o.width > vx::render::kLargest ||
            o.height > vx::render::kLargest)
            std::abort();
    } catch (const std::invalid_argument&) {
        // Refused with a reason: what a wrong command line gets.
    }
    return 0;
}
