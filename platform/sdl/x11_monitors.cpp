#include "x11_monitors.h"

#ifdef VX_HAVE_XRANDR
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_XRANDR

namespace {

// A connection of its own for one question: these are asked at start and when the mode
// changes, never per frame.
class Connection {
public:
    Connection() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && SDL_strcmp(driver, "x11") == 0) display_ = XOpenDisplay(nullptr);
    }
    ~Connection() {
        if (display_) XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_ = nullptr;
};

} // namespace

std::optional<SDL_Rect> monitor_at(SDL_Point p) {
    Connection c;
    Display* d = c.get();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!d || !XRRQueryExtension(d, &event_base, &error_base) ||
        !XRRQueryVersion(d, &major, &minor) || major * 100 + minor < 105)
        return std::nullopt;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    std::optional<SDL_Rect> found;
    for (int i = 0; list && i < count && !found; ++i) {
        const SDL_Rect r{list[i].x, list[i].y, list[i].width, list[i].height};
        if (r.w > 0 && r.h > 0 && SDL_PointInRect(&p, &r)) found = r;
    }
    if (list) XRRFreeMonitors(list);
    return found;
}

std::optional<SDL_Point> pointer_on_screen() {
    Connection c;
    Display* d = c.get();
    if (!d) return std::nullopt;
    ::Window root = 0, child = 0;
    int x = 0, y = 0, win_x = 0, win_y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &win_x, &win_y, &mask))
        return std::nullopt;
    return SDL_Point{x, y};
}

#else

std::optional<SDL_Rect> monitor_at(SDL_Point) {
    return std::nullopt;
}

std::optional<SDL_Point> pointer_on_screen() {
    return std::nullopt;
}

#endif

} // namespace vx::x11
