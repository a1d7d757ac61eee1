#include "app/desktop_tools.h"

#include "runtime/platform.h"

#include <vector>

namespace vx {

namespace {

struct ToolCommand {
    const char* program;
    std::vector<const char*> args;
};

// Each table: the desktops' own tools first (GNOME, KDE Plasma 6 and 5, Xfce, LXQt, MATE,
// Cinnamon), then the tools that work under any desktop.
const std::vector<ToolCommand> kDisplaySettings = {
    {"gnome-control-center", {"display"}},
    {"systemsettings", {"kcm_kscreen"}},
    {"systemsettings5", {"kcm_kscreen"}},
    {"kcmshell6", {"kcm_kscreen"}},
    {"kcmshell5", {"kcm_kscreen"}},
    {"xfce4-display-settings", {}},
    {"lxqt-config-monitor", {}},
    {"mate-display-properties", {}},
    {"cinnamon-settings", {"display"}},
    {"arandr", {}},
    {"lxrandr", {}},
};

const std::vector<ToolCommand> kSystemProperties = {
    {"gnome-control-center", {"info-overview"}},
    {"kinfocenter", {}},
    {"systemsettings", {"kcm_about-distro"}},
    {"systemsettings5", {"kcm_about-distro"}},
    {"xfce4-about", {}},
    {"lxqt-about", {}},
    {"mate-system-monitor", {}},
    {"cinnamon-settings", {"info"}},
    {"hardinfo2", {}},
    {"hardinfo", {}},
};

const std::vector<ToolCommand> kSoundSettings = {
    {"gnome-control-center", {"sound"}},
    {"systemsettings", {"kcm_pulseaudio"}},
    {"systemsettings5", {"kcm_pulseaudio"}},
    {"xfce4-mixer", {}},
    {"pavucontrol-qt", {}},
    {"mate-volume-control", {}},
    {"cinnamon-settings", {"sound"}},
    {"pavucontrol", {}},
};

// The freedesktop opener first: every desktop routes it to the user's chosen mail program.
const std::vector<ToolCommand> kMailOpeners = {
    {"xdg-open", {}}, {"gio", {"open"}}, {"kde-open", {}}, {"kde-open5", {}}, {"exo-open", {}},
};

// Started by its file name alone, so only tools that need no arguments.
const std::vector<ToolCommand> kSystemInformation = {
    {"hardinfo2", {}},           {"hardinfo", {}},
    {"kinfocenter", {}},         {"gnome-system-monitor", {}},
    {"mate-system-monitor", {}}, {"xfce4-about", {}},
};

const std::vector<ToolCommand>& Candidates(DesktopTool kind) {
    switch (kind) {
    case DesktopTool::DisplaySettings:
        return kDisplaySettings;
    case DesktopTool::SystemProperties:
        return kSystemProperties;
    case DesktopTool::SoundSettings:
        return kSoundSettings;
    case DesktopTool::MailOpener:
        return kMailOpeners;
    case DesktopTool::SystemInformation:
        break;
    }
    return kSystemInformation;
}

} // namespace

std::string StartDesktopTool(Platform& platform, DesktopTool kind, const std::string& argument) {
    std::string why = "None of the desktop's tools for this is installed.";
    for (const ToolCommand& c : Candidates(kind)) {
        const std::string file = platform.find_program(c.program);
        if (file.empty()) continue;
        // The file found is the one started: no second search can pick another.
        std::vector<std::string> argv{file};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        if (!argument.empty()) argv.push_back(argument);
        why = platform.launch(argv);
        if (why.empty()) return {};
    }
    return why;
}

std::string FindDesktopTool(Platform& platform, DesktopTool kind) {
    for (const ToolCommand& c : Candidates(kind))
        if (std::string file = platform.find_program(c.program); !file.empty()) return file;
    return {};
}

} // namespace vx
