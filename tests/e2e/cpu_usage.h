#pragma once
// How much processor time a process has used: the end-to-end tests report the program's
// share of one core while it sits in a steady state (a sound looping, the About box open).
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace vx::e2e {

// User plus system time of the process so far, in seconds; -1 when it cannot be read.
inline double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's share of one core over the next span, in per cent.
inline double cpu_percent_over(pid_t pid, std::chrono::milliseconds span) {
    const double before = cpu_seconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(span);
    const double used = cpu_seconds(pid) - before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return 100.0 * used / wall;
}

// The program under test: the build's own, or the one named by VX_E2E_PROGRAM (to measure
// an optimised build with the same tests).
inline std::string program_under_test(const char* built) {
    const char* other = std::getenv("VX_E2E_PROGRAM");
    return other && *other ? other : built;
}

} // namespace vx::e2e
