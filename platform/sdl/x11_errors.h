#pragma once
// X errors that are no fault of the program's. SDL wakes its waiting event loop by sending
// an event to one of our windows over a connection of its own, also from its own loop as
// events arrive; when the server takes such a send after that window's destruction (at the
// end, while the forms unload), it answers BadWindow. The answer is read only when SDL
// closes that connection as it quits, after it has given back the handler it found at its
// start: Xlib's default one would print the error and end the program with status 1.
namespace vx::x11 {

// Installs a handler that lets a send to a window already gone pass and hands every other
// error to the handler there was before. Called before SDL starts, so that SDL gives this
// one back when it quits. Without X11 it does nothing.
void tolerate_sends_to_closed_windows();

} // namespace vx::x11
