/*
 * Asks the X server for its monitors and pointer over a connection that lasts for one query. Each
 * public function opens a Connection and gives up with an empty result when there is none;
 * monitors_of reads the list, and monitor_on searches it for a point. Since nothing is cached,
 * every call sees the current layout but pays for a new connection.
 */
#include "x11_monitors.h"

#ifdef VX_HAVE_XRANDR
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_XRANDR

namespace {

// A connection of the platform's own: SDL's is not ours to share before a window exists.
class Connection {
public:
    Connection() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && SDL_strcmp(driver, "x11") == 0) display_ = XOpenDisplay(nullptr);
    }
    ~Connection() {
        if (display_) XCloseDisplay(display_);
    }
    // A copy would close the same display a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_ = nullptr;
};

// The active monitors, in the server's order. Asked at start and when the mode changes, never
// per frame.
std::vector<SDL_Rect> monitors_of(Display* d) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // XRRGetMonitors came with RandR 1.5, which counts as 105 here; 1.4 gives 104 and ends with an
    // empty list.
    if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor) ||
        major * 100 + minor < 105)
        return {};
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    std::vector<SDL_Rect> found;
    for (int i = 0; list && i < count; ++i)
        if (list[i].width > 0 && list[i].height > 0)
            found.push_back({list[i].x, list[i].y, list[i].width, list[i].height});
    if (list) XRRFreeMonitors(list);
    return found;
}

std::optional<SDL_Rect> monitor_on(Display* d, SDL_Point p) {
    // Right and bottom edges are exclusive: a monitor at x 0, 1920 wide, holds 1919 but not 1920.
    // Where monitors overlap, the first listed wins.
    for (const SDL_Rect& r : monitors_of(d))
        if (SDL_PointInRect(&p, &r)) return r;
    return std::nullopt;
}

} // namespace

std::optional<SDL_Rect> monitor_at(SDL_Point p) {
    Connection c;
    if (!c.get()) return std::nullopt;
    return monitor_on(c.get(), p);
}

std::vector<SDL_Rect> monitors() {
    Connection c;
    if (!c.get()) return {};
    return monitors_of(c.get());
}

std::optional<PointerPlace> pointer_place() {
    Connection c;
    Display* d = c.get();
    if (!d) return std::nullopt;
    ::Window root = 0, child = 0;
    int x = 0, y = 0, win_x = 0, win_y = 0;
    unsigned mask = 0;
    // False means the pointer is on another screen, so its coordinates would not fit this one's
    // monitors.
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &win_x, &win_y, &mask))
        return std::nullopt;
    const SDL_Point pointer{x, y};
    return PointerPlace{pointer, monitor_on(d, pointer)};
}

#else

std::optional<SDL_Rect> monitor_at(SDL_Point) {
    return std::nullopt;
}

std::vector<SDL_Rect> monitors() {
    return {};
}

std::optional<PointerPlace> pointer_place() {
    return std::nullopt;
}

#endif

} // namespace vx::x11
