#pragma once
// Starting outside programs from argument vectors with CreateProcess: the arguments reach
// the program as they were given, and no shell ever reads them.
#include <windows.h>

#include <string>
#include <vector>

namespace vx::win32 {

// The file CreateProcess would start for name: name itself when it names a folder (if
// the file is there), else the first match on PATH, ".exe" added when name has no
// extension. Empty when there is none.
std::string find_program(const std::string& name);

struct Started {
    std::string error; // empty on success, else a sentence saying why it did not start
    PROCESS_INFORMATION process{};
};

// Starts argv[0] (found as find_program finds it) with the others as its arguments; the
// caller closes the process's handles. The startup information is the caller's (standard
// handles to inherit); inherit says whether handles marked inheritable go along.
Started start_program(const std::vector<std::string>& argv, STARTUPINFOW& startup, bool inherit);

// Starts the program and returns at once; with watch_ms above 0 waits up to that long:
// one that ends within it with a failure status has failed, and the sentence says so.
std::string launch_program(const std::vector<std::string>& argv, int watch_ms = 0);

} // namespace vx::win32
