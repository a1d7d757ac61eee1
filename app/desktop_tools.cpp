/*
 * Walks the system's ordered table of tools for a kind, either starting the first one that
 * launches or just naming the first one found, with no state kept between calls.
 */
#include "app/desktop_tools.h"

#include "app/desktop_tool_table.h"

#include "runtime/platform.h"

#include <vector>

namespace vx {

namespace {

const std::vector<ToolCommand>& Candidates(DesktopTool kind) {
    const DesktopToolTable& t = SystemDesktopTools();
    switch (kind) {
    case DesktopTool::DisplaySettings:
        return t.display_settings;
    case DesktopTool::SystemProperties:
        return t.system_properties;
    case DesktopTool::SoundSettings:
        return t.sound_settings;
    case DesktopTool::MailOpener:
        return t.mail_openers;
    case DesktopTool::SystemInformation:
        break;
    }
    // Outside the switch, so a value matching no case still returns a list.
    return t.system_information;
}

} // namespace

std::string StartDesktopTool(Platform& platform, DesktopTool kind, const std::string& argument) {
    // Survives only if no candidate is found; each failed launch overwrites it, so the caller gets
    // the last failure.
    std::string why = "None of the desktop's tools for this is installed.";
    for (const ToolCommand& c : Candidates(kind)) {
        // The system's own opener decides, and reports a failure itself: its answer is not
        // examined.
        if (!c.program) {
            platform.open_url(argument);
            return {};
        }
        const std::string file = platform.find_program(c.program);
        if (file.empty()) continue;
        // The file found is the one started: no second search can pick another.
        std::vector<std::string> argv{file};
        // For a mail address with gio found, argv becomes gio's path, "open", then the address.
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        if (!argument.empty()) argv.push_back(argument);
        why = platform.launch(argv);
        if (why.empty()) return {};
    }
    return why;
}

// The entry's own arguments are not returned, so this suits only tools that start without them.
std::string FindDesktopTool(Platform& platform, DesktopTool kind) {
    for (const ToolCommand& c : Candidates(kind)) {
        if (!c.program) continue;
        if (std::string file = platform.find_program(c.program); !file.empty()) return file;
    }
    return {};
}

} // namespace vx
