#pragma once
// X errors that are no fault of the program's. SDL wakes its waiting event loop by sending
// an event to one of our windows over a connection of its own; when another thread's
// wake-up crosses the window's destruction (the help viewer's line closing while the
// program unloads its forms at the end), the server answers BadWindow, and Xlib's default
// handler would end the program with status 1 instead of 0.
namespace vx::x11 {

// Installs a handler that lets a send to a window already gone pass and hands every other
// error to the handler there was before. Without X11 it does nothing.
void tolerate_sends_to_closed_windows();

} // namespace vx::x11
