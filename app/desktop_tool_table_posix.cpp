// The Linux desktops' tools, found on the program path at run time.
#include "app/desktop_tool_table.h"

namespace vx {

namespace {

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

} // namespace

const DesktopToolTable& SystemDesktopTools() {
    static const DesktopToolTable table{kDisplaySettings, kSystemProperties, kSoundSettings,
                                        kMailOpeners, kSystemInformation};
    return table;
}

} // namespace vx
