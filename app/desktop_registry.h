#pragma once
// The registry of the system the program runs on, as ProgramRegistry reads it when no test
// put one in: Windows' own (desktop_registry_win32.cpp), or on Linux a stand-in answering
// the system information tool's key (desktop_registry_posix.cpp).
#include "app/registry.h"

#include <memory>

namespace vx {

std::unique_ptr<Registry> DesktopRegistry(Platform& platform);

} // namespace vx
