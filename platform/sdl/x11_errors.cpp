/*
 * Puts a handler in front of the X error handler already installed and keeps that one in previous,
 * to receive what handle does not swallow.
 */
#include "x11_errors.h"

#ifdef VX_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_X11

namespace {

XErrorHandler previous = nullptr;

int handle(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    return previous ? previous(d, e) : 0;
}

} // namespace

void tolerate_sends_to_closed_windows() {
    // A second call would otherwise store handle as its own predecessor, and handle would call
    // itself without end.
    if (previous) return;
    previous = XSetErrorHandler(handle);
}

#else

void tolerate_sends_to_closed_windows() {}

#endif

} // namespace vx::x11
