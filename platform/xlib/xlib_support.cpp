/*
 * Asks the X server for the monitor layout and the pointer's place, and ties a window to one of
 * another program. The monitor and pointer queries keep no state and ask the server anew on each
 * call. Setting a foreign owner runs inside an ErrorTrap, whose handler records failures in
 * file-level variables, since Xlib passes handlers no context of the caller's.
 */
#include "xlib_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef VX_HAVE_XRANDR
#include <X11/extensions/Xrandr.h>
#endif

namespace vx::xlib {

std::vector<Rect> monitors(Display* d) {
    std::vector<Rect> found;
#ifdef VX_HAVE_XRANDR
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // XRRGetMonitors needs RandR 1.5: version 1.4 gives 104 and returns empty, 1.5 gives 105 and
    // goes on.
    if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor) ||
        major * 100 + minor < 105)
        return found;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    for (int i = 0; list && i < count; ++i)
        if (list[i].width > 0 && list[i].height > 0)
            found.push_back({list[i].x, list[i].y, list[i].width, list[i].height});
    if (list) XRRFreeMonitors(list);
#else
    (void)d;
#endif
    return found;
}

std::optional<Rect> monitor_holding(Display* d, Point p) {
    // Where monitors overlap, the first listed wins.
    for (const Rect& r : monitors(d))
        if (r.contains(p)) return r;
    return std::nullopt;
}

std::optional<Point> pointer_on_root(Display* d) {
    ::Window root = 0, child = 0;
    int x = 0, y = 0, win_x = 0, win_y = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen of the display.
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &win_x, &win_y, &mask))
        return std::nullopt;
    return Point{x, y};
}

namespace {

bool g_failed = false;
XErrorHandler g_previous = nullptr;
int note_failure(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

} // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False); // earlier requests' errors go to the handler they belong to
    g_failed = false;
    g_previous = XSetErrorHandler(note_failure);
}

ErrorTrap::~ErrorTrap() {
    // Errors still on their way must arrive before the previous handler returns.
    XSync(display_, False);
    XSetErrorHandler(g_previous);
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return g_failed;
}

bool set_foreign_owner(Display* d, unsigned long window, uint64_t owner) {
    const auto w = static_cast<::Window>(window);
    ErrorTrap trap(d);
    if (owner == 0) {
        XDeleteProperty(d, w, XA_WM_TRANSIENT_FOR);
    } else {
        const auto owner_window = static_cast<::Window>(owner);
        // The server stores this id unchecked; a vanished owner shows up only when XGetWMHints
        // reads from it below.
        XSetTransientForHint(d, w, owner_window);
        // The group the owner's program put its windows in (a hint, not a window).
        if (XWMHints* theirs = XGetWMHints(d, owner_window)) {
            if (theirs->flags & WindowGroupHint) {
                // XSetWMHints replaces the whole property, so the window's existing hints, such as
                // its input flag, are read and kept.
                XWMHints* ours = XGetWMHints(d, w);
                XWMHints fresh{};
                XWMHints& hints = ours ? *ours : fresh;
                hints.flags |= WindowGroupHint;
                hints.window_group = theirs->window_group;
                XSetWMHints(d, w, &hints);
                if (ours) XFree(ours);
            }
            XFree(theirs);
        }
    }
    return !trap.failed();
}

} // namespace vx::xlib
