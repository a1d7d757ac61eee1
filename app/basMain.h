#pragma once
// The program's start.
#include <functional>

namespace vx {

class Application;
struct ScreenRow;

// The name of the single-copy lock: one running copy per user and display.
inline constexpr const char* kInstanceName = "vexilune";

// Where a start from the command line goes instead of the splash: a screen, with its options
// panel shown or hidden.
struct StartScreen {
    const ScreenRow* row = nullptr; // null: the splash, as always
    bool panel = true;
};

// Loads the main window hidden (which covers the taskbar, paints the background and starts
// the run-time clock), then shows the splash, whose activation refuses a second copy or
// runs the progress bar and hands over to the main window. With a start screen, the first
// copy shows the main window and that screen over it at once, with neither the splash nor
// the welcome help; a second copy is refused as always and the screen is not opened. Every
// request to end the program from outside (a signal, the desktop closing the window) goes
// through ExitProgram from here on. open, when given, opens a screen that is not in the table
// (the remote patch screen) the way a start screen opens.
void Main(const StartScreen& start = {}, const std::function<void(Application&)>& open = {});

} // namespace vx
