#pragma once
// The program's version information, taken from the build (the CMake project's name and
// version).
#include <string>

namespace vx {

struct VersionInfo {
    std::string ProductName;
    int Major = 0, Minor = 0, Revision = 0;
};

const VersionInfo& program_version();
// Major, ".", then minor and revision run together: 1.0.5 is "1.05".
std::string short_version(const VersionInfo& v);
// Major, ".", minor, ".", revision: "1.0.5".
std::string full_version(const VersionInfo& v);

} // namespace vx
