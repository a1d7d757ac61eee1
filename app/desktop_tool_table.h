#pragma once
// Each system's tools for a kind of desktop tool, in the order they are tried: one table for
// the Linux desktops (desktop_tool_table_posix.cpp), one for Windows (_win32.cpp).
#include "app/desktop_tools.h"

#include <vector>

namespace vx {

struct ToolCommand {
    // nullptr: the argument goes to the system's own opener (Platform::open_url).
    const char* program;
    std::vector<const char*> args;
};

struct DesktopToolTable {
    std::vector<ToolCommand> display_settings;
    std::vector<ToolCommand> system_properties;
    std::vector<ToolCommand> sound_settings;
    std::vector<ToolCommand> mail_openers;
    // Started by its file name alone, so only tools that need no arguments.
    std::vector<ToolCommand> system_information;
};

// This system's table.
const DesktopToolTable& SystemDesktopTools();

} // namespace vx
