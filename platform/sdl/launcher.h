#pragma once
// Starting outside programs from argument vectors: no shell ever sees the arguments.
#include <spawn.h>
#include <string>
#include <vector>

namespace vx::sdl {

// Starts argv[0] (searched on PATH when it has no slash) with the other elements as its
// arguments and returns at once. Empty string on success, else a sentence saying why the
// program could not be started. Finished children are reaped on later calls and by
// reap_children().
std::string launch_program(const std::vector<std::string>& argv);

// Prepares spawn attributes so a child starts with default signal handling and nothing
// blocked.
void init_child_attributes(posix_spawnattr_t& attr);

// Collects the exit status of started programs that have ended, so none stays a zombie.
void reap_children();

} // namespace vx::sdl
