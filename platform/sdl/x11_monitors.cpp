/*
 * Answers each question about the monitors or the pointer over a short-lived X connection, opened
 * for that call and closed as it returns. Without a connection, or in a build without RandR, the
 * answer is nullopt or an empty list.
 */
#include "x11_monitors.h"

#ifdef VX_HAVE_XRANDR
#include "platform/xlib/xlib_support.h"

#include <X11/Xlib.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_XRANDR

namespace {

// A connection of the platform's own: SDL's is not ours to share before a window exists.
class Connection {
public:
    Connection() {
        const char* driver = SDL_GetCurrentVideoDriver();
        // A Wayland session often runs an X server too (XWayland), where opening a display would
        // succeed, so SDL's driver decides; its name is null until SDL's video has started.
        if (driver && SDL_strcmp(driver, "x11") == 0) display_ = XOpenDisplay(nullptr);
    }
    ~Connection() {
        if (display_) XCloseDisplay(display_);
    }
    // A copy would close the same display twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_ = nullptr;
};

SDL_Rect sdl_rect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

std::optional<SDL_Rect> monitor_at(SDL_Point p) {
    Connection c;
    if (!c.get()) return std::nullopt;
    if (const auto r = xlib::monitor_holding(c.get(), {p.x, p.y})) return sdl_rect(*r);
    return std::nullopt;
}

std::vector<SDL_Rect> monitors() {
    Connection c;
    if (!c.get()) return {};
    std::vector<SDL_Rect> list;
    for (const Rect& r : xlib::monitors(c.get())) list.push_back(sdl_rect(r));
    return list;
}

std::optional<PointerPlace> pointer_place() {
    Connection c;
    Display* d = c.get();
    if (!d) return std::nullopt;
    const auto p = xlib::pointer_on_root(d);
    if (!p) return std::nullopt;
    PointerPlace place{{p->x, p->y}, std::nullopt};
    // A pointer that no monitor holds still gives its place, with monitor left empty.
    if (const auto r = xlib::monitor_holding(d, *p)) place.monitor = sdl_rect(*r);
    return place;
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
