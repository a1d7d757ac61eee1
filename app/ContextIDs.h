#pragma once
// Help: the named topic numbers, and the viewer's wrapper: where the help file is, which window
// owns the viewer, and the three requests (a topic in the main window, a topic in the secondary
// window "HlpWnd02", quit). The viewer is a separate program; every call returns at once.
#include "runtime/platform.h"

#include <string>

namespace vx {

// The help topics the program opens, by name; the help texts number their topics alike.
namespace topic {
inline constexpr int kContents = 160;
inline constexpr int kWelcome = 1820;
inline constexpr int kGeometryGrid = 1840;
inline constexpr int kRegulationFlash = 1860;
inline constexpr int kResolutionLines = 1880;
inline constexpr int kRamp = 1890;
inline constexpr int kPluge = 1900;
inline constexpr int kGreyscale = 1910;
inline constexpr int kTestChart = 1930;
inline constexpr int kPurityScreens = 1940;
inline constexpr int kVideoCardModes = 1950;
inline constexpr int kDistortionCircles = 1970;
inline constexpr int kColourBars = 1980;
inline constexpr int kConvergence = 1990;
inline constexpr int kMonitorTutorial = 2010;
inline constexpr int kMoire = 2030;
} // namespace topic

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
