#pragma once
// Starting outside programs from argument vectors: no shell ever sees the arguments.
#include <spawn.h>
#include <string>
#include <vector>

namespace vx::posix {

// Starts argv[0] (searched on PATH when it has no slash) with the other elements as its
// arguments and returns at once. Empty string on success, else a sentence saying why the
// program could not be started. Finished children are reaped on later calls and by
// reap_children().
//
// With watch_ms above 0 the call waits up to that long for the program to end: one that
// ends within it with a failure status (or by a signal) has failed, and the sentence says
// so. One still running then, or ended with status 0 (an opener that handed the work to
// another program), has started.
std::string launch_program(const std::vector<std::string>& argv, int watch_ms = 0);

// The file that launch_program would start for name: name itself when it has a slash (if
// it is an executable file), else the first executable file of that name in the folders
// of path (a PATH text; empty entries mean the current folder). Empty when there is none.
std::string find_on_path(const std::string& name, const std::string& path);

// Prepares spawn attributes so a child starts with default signal handling and nothing
// blocked.
void init_child_attributes(posix_spawnattr_t& attr);

// Collects the exit status of started programs that have ended, so none stays a zombie.
void reap_children();

} // namespace vx::posix
