#pragma once
// The program's start.
namespace vx {

// Loads the main window hidden (which covers the taskbar, paints the background and starts
// the run-time clock), then shows the splash, whose activation refuses a second copy or
// runs the progress bar and hands over to the main window. Every request to end the
// program from outside (a signal, the desktop closing the window) goes through
// ExitProgram from here on.
void Main();

} // namespace vx
