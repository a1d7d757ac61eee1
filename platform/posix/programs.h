#pragma once
// Outside programs as any POSIX desktop backend answers for them (Platform's launch,
// open_url, find_program and program_folder).
#include <string>
#include <vector>

namespace vx::posix {

// Starts a desktop tool and watches it briefly, so that one that cannot start (no session
// bus, no display, an unknown page) is reported by its exit status.
std::string launch_tool(const std::vector<std::string>& argv);

// Hands a link (web or mail) to the desktop's opener.
std::string open_url(const std::string& url);

// The file launch_tool would start for name, searched on $PATH; empty when there is none.
std::string find_program(const std::string& name);

// The folder of the running executable; empty when the system does not say.
std::string executable_folder();

} // namespace vx::posix
