#pragma once
// The desktop's own tools for what the program hands over to the system: its display,
// "about this computer" and sound settings, and the opener of a "mailto:" address. Each is
// looked for among the tools of the common desktops and the desktop-independent ones, in
// the order of the tables in desktop_tools.cpp, on the program path at run time; the
// first one present that starts is used. Always argument vectors, never a shell.
#include <string>

namespace vx {

class Platform;

enum class DesktopTool {
    DisplaySettings,  // the screen's resolution and refresh settings
    SystemProperties, // "about this computer": hardware and system summary
    SoundSettings,    // output devices and volumes
    MailOpener,       // opens a "mailto:" address in the user's mail program
    SystemInformation // a detailed system information tool started without arguments
};

// Starts the first tool of kind present on the program path that starts, with argument
// (if not empty) appended as one last argument. Empty on success, else why none started.
std::string StartDesktopTool(Platform& platform, DesktopTool kind,
                             const std::string& argument = {});

// The full file name of the first tool of kind present, empty when there is none.
std::string FindDesktopTool(Platform& platform, DesktopTool kind);

} // namespace vx
