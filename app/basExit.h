#pragma once
// The program's one way out: taskbar back, sound off, help closed, windows unloaded, end.
namespace vx {

// Shows the taskbar again, stops any looping sound, closes the help viewer, unloads every
// loaded window but the first (the main window) from the most recently loaded down, and
// ends the program. Nothing of the program may run after it returns.
void ExitProgram();

} // namespace vx
