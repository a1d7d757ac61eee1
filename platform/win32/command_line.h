#pragma once
// CreateProcess takes one command line, which the started program splits back into its
// arguments by the C runtime's rules; no shell ever reads it.
#include <string>
#include <vector>

namespace vx::win32 {

// One argument, quoted so that the C runtime's parser gives it back unchanged: quotes only
// where it is empty or holds a blank, a tab or a quote; backslashes are doubled only
// before a quote (the argument's closing one included).
std::string quote_argument(const std::string& argument);

// The whole command line for an argument vector (the program first).
std::string command_line(const std::vector<std::string>& argv);

} // namespace vx::win32
