// Windows' own tools: the control panel's pages through rundll32, "mailto:" through the
// shell, and the system information tool (its file name normally comes from the registry).
#include "app/desktop_tool_table.h"

namespace vx {

namespace {

// rundll32 reads its command line raw: these arguments hold no blank, so they reach it as
// the classic command lines, e.g. "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3".
const std::vector<ToolCommand> kDisplaySettings = {
    {"rundll32.exe", {"shell32.dll,Control_RunDLL", "desk.cpl,,3"}},
};
const std::vector<ToolCommand> kSystemProperties = {
    {"rundll32.exe", {"shell32.dll,Control_RunDLL", "sysdm.cpl,,0"}},
};
const std::vector<ToolCommand> kSoundSettings = {
    {"rundll32.exe", {"shell32.dll,Control_RunDLL", "mmsys.cpl", "@1"}},
};
const std::vector<ToolCommand> kMailOpeners = {{nullptr, {}}};
const std::vector<ToolCommand> kSystemInformation = {{"msinfo32.exe", {}}};

} // namespace

const DesktopToolTable& SystemDesktopTools() {
    static const DesktopToolTable table{kDisplaySettings, kSystemProperties, kSoundSettings,
                                        kMailOpeners, kSystemInformation};
    return table;
}

} // namespace vx
