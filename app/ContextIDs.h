#pragma once
// The help viewer's wrapper: where the help file is, which window owns the viewer, and
// the three requests (a topic in the main window, a topic in the secondary window
// "HlpWnd02", quit). The viewer is a separate program; every call returns at once.
#include "runtime/platform.h"

#include <string>

namespace vx {

inline constexpr char kHelpFileName[] = "VexiluneHelp.HLP";
inline constexpr char kHelpWindow2[] = "HlpWnd02";

// The owner window passed with every request; set by InitHelp.
extern WindowId mHelpOwner;

// The help file in folder: one separator between the two, also when the folder is the
// root folder (whose text already ends with one).
std::string HelpFilePath(const std::string& folder);

// Records the owner and sets App.HelpFile (which also serves F1) to the help file in the
// program's folder.
void InitHelp(WindowId owner);
void ShowHelp(int context);
void ShowHelpWindow2(int context);
void CloseHelp();

} // namespace vx
