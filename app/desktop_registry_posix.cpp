#include "app/desktop_registry.h"

#include "app/desktop_tools.h"

#include <string>

namespace vx {

// Linux has no registry: the system information tool's key holds the first such tool
// installed, as the Windows registry holds the path of its own. The fallback key is absent
// (there is no folder of Microsoft's shared tools).
std::unique_ptr<Registry> DesktopRegistry(Platform& platform) {
    auto registry = std::make_unique<MemoryRegistry>();
    const std::string tool = FindDesktopTool(platform, DesktopTool::SystemInformation);
    if (!tool.empty())
        registry->set_text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                           tool);
    return registry;
}

} // namespace vx
