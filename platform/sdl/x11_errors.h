#pragma once
// X errors that are no fault of the program's. SDL wakes its waiting event loop by sending
// an event to one of our windows over a connection of its own; when a wake-up from another
// thread crosses that window's destruction (at the end, while the forms unload), the server
// answers BadWindow, and Xlib's default handler would end the program with status 1.
namespace vx::x11 {

// Installs a handler that lets a send to a window already gone pass and hands every other
// error to the handler there was before. Without X11 it does nothing.
void tolerate_sends_to_closed_windows();

} // namespace vx::x11
