// Start-up and shutdown of SDL, the clock, and the display the program lives on.
#include "sdl_platform.h"

#include "sdl_pixels.h"
#include "wayland_session.h"
#include "x11_errors.h"
#include "x11_modes.h"
#include "x11_monitors.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vx {

namespace {

void set_hints() {
    // The help viewer or a launched tool taking the focus must not minimise the
    // full-screen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing a window is the program's decision (CloseRequested); SDL_QUIT then means a
    // signal or the session ending.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that brings the window back to the front also counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Vexilune");
}

// Under X11, present through the display's own framebuffer (X shared memory), not a GL
// texture: pixels go out untouched and a 16-bit screen gets a 16-bit surface. Wayland has
// no such framebuffer: SDL's window surfaces there are textures of its renderer.
void set_driver_hints() {
    if (!wayland::active()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Opens the video subsystem on a desktop. SDL on its own would fall back to its
// off-screen driver and run invisibly when no display answers; a driver named in
// SDL_VIDEODRIVER is used as asked.
bool init_video(std::string& reason) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        set_hints();
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return set_driver_hints(), true;
        reason = SDL_GetError();
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A Wayland session is served natively (under Xwayland a scaled desktop stretches every
    // pixel); X11 only where no compositor is named, as Wayland's library prints complaints
    // of its own otherwise.
    std::vector<const char*> drivers;
    if (wayland && *wayland) drivers.push_back("wayland");
    drivers.push_back("x11");
    for (const char* driver : drivers) {
        set_hints(); // SDL_Quit forgets them
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return set_driver_hints(), true;
        SDL_Quit();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (x11 && *x11)
        reason = std::string("no X server answers at DISPLAY=") + x11;
    else if (wayland && *wayland)
        reason = std::string("no Wayland compositor answers at WAYLAND_DISPLAY=") + wayland;
    else
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// Without a session bus, D-Bus would start one of its own ("autolaunch") from inside SDL's
// start-up: a fork while another thread of ours runs, whose child can hang on a lock that
// thread held (the sanitizers' allocator is one), and a bus daemon that outlives us.
// Nothing SDL asks of the bus exists outside a desktop session, so none is started; the
// environment is given back before any program of ours is launched.
class NoBusOfOurOwn {
public:
    NoBusOfOurOwn() {
        const char* address = std::getenv(kVariable);
        if (address && *address) return;
        if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
            struct stat st {};
            const std::string bus = std::string(dir) + "/bus";
            if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
        }
        was_empty_ = address != nullptr;
        set_ = setenv(kVariable, "disabled:", 1) == 0;
    }
    ~NoBusOfOurOwn() {
        if (!set_) return;
        if (was_empty_)
            setenv(kVariable, "", 1);
        else
            unsetenv(kVariable);
    }
    NoBusOfOurOwn(const NoBusOfOurOwn&) = delete;
    NoBusOfOurOwn& operator=(const NoBusOfOurOwn&) = delete;

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    bool set_ = false;
    bool was_empty_ = false;
};

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(std::string& error,
                                                 const std::function<void()>& alongside) {
    std::string reason;
    bool opened = false;
    // Before SDL starts: SDL keeps the handler it finds and gives it back when it quits, just
    // before it closes its connections, where a late wake-up's error is read.
    x11::tolerate_sends_to_closed_windows();
    {
        // The environment changes before the second thread starts and is given back after
        // it ends: never while that thread may read it.
        NoBusOfOurOwn no_bus;
        std::thread beside;
        if (alongside) beside = std::thread(alongside);
        opened = init_video(reason);
        if (beside.joinable()) beside.join();
    }
    if (!opened) {
        error = "cannot open the display: " + reason;
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlPlatform>(new SdlPlatform());
}

SdlPlatform::SdlPlatform()
    : sound_(std::make_unique<sdl::SoundPlayer>()), wake_event_(SDL_RegisterEvents(1)),
      help_({viewer_path()}) {
    // The program runs on the monitor under the pointer (the one the engineer is looking
    // at), the primary one otherwise. The server knows where the pointer is; SDL may not yet.
    SDL_Point p{0, 0};
    std::optional<SDL_Rect> monitor;
    // (A Wayland client cannot ask: an Xwayland beside it knows only X11 windows.)
    if (const auto at = wayland_ ? std::nullopt : x11::pointer_place()) {
        p = at->pointer;
        monitor = at->monitor;
    } else {
        SDL_GetGlobalMouseState(&p.x, &p.y);
    }
    open_at(p, monitor);
}

void SdlPlatform::open_at(SDL_Point p, const std::optional<SDL_Rect>& monitor) {
    display_ = 0;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&p, &b)) {
            display_ = i;
            break;
        }
    }
    use_monitor(monitor);
}

// RandR's monitors where the server lists them (an output split in two counts twice), else
// SDL's displays.
std::vector<Rect> SdlPlatform::monitors() {
    std::vector<Rect> list;
    if (!wayland_)
        for (const SDL_Rect& r : x11::monitors()) list.push_back({r.x, r.y, r.w, r.h});
    if (!list.empty()) return list;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0) list.push_back({b.x, b.y, b.w, b.h});
    }
    return list;
}

void SdlPlatform::open_on_monitor(const Rect& monitor) {
    const SDL_Rect r{monitor.x, monitor.y, monitor.width, monitor.height};
    open_at({r.x, r.y}, r);
    // The help viewer would open under the pointer: it comes to the program's monitor.
    help_.set_viewer({viewer_path(), "--monitor",
                      std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) +
                          "+" + std::to_string(r.y)});
}

void SdlPlatform::use_monitor(const std::optional<SDL_Rect>& monitor) {
    monitor_.reset();
    SDL_Rect whole{0, 0, 0, 0}, part{0, 0, 0, 0};
    SDL_DisplayMode m{};
    if (monitor && SDL_GetDisplayBounds(display_, &whole) == 0 &&
        SDL_GetCurrentDisplayMode(display_, &m) == 0 && !SDL_RectEquals(&*monitor, &whole) &&
        SDL_IntersectRect(&*monitor, &whole, &part)) {
        monitor_ = part;
        monitor_mode_ = {m.w, m.h};
    }
    const SDL_Rect b = display_bounds();
    origin_ = {b.x, b.y};
}

// The viewer that fits the session: a native Wayland client beside a Wayland one, the one
// straight on Xlib (without SDL's libraries in its memory) on an X server.
std::string SdlPlatform::viewer_path() {
    return program_folder() + (wayland_ ? "/vexilune-help-wayland" : "/vexilune-help");
}

SdlPlatform::~SdlPlatform() {
    sound_.reset();
    for (auto& [id, w] : windows_) {
        finish_warm_up(w);
        w.output.reset();
        SDL_DestroyWindow(w.sdl);
    }
    windows_.clear();
    if (wait_window_) SDL_DestroyWindow(wait_window_);
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [shape, c] : system_cursors_) SDL_FreeCursor(c);
    if (custom_cursor_) SDL_FreeCursor(custom_cursor_);
    SDL_Quit();
}

SDL_Rect SdlPlatform::display_bounds() {
    if (monitor_) return *monitor_;
    SDL_Rect b{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display_, &b) != 0) {
        SDL_DisplayMode m;
        if (SDL_GetCurrentDisplayMode(display_, &m) == 0) b = {0, 0, m.w, m.h};
    }
    return b;
}

uint64_t SdlPlatform::ticks_ms() {
    return SDL_GetTicks64();
}

void SdlPlatform::sleep_ms(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

DisplayMode SdlPlatform::current_mode() {
    SDL_DisplayMode m{};
    if (SDL_GetCurrentDisplayMode(display_, &m) != 0) return {};
    if (wayland_) m = wayland::device_mode(display_, m);
    // A monitor keeps its top-left corner when the mode changes; its size is read again.
    if (monitor_ && (m.w != monitor_mode_.x || m.h != monitor_mode_.y))
        use_monitor(x11::monitor_at(origin_));
    if (monitor_) {
        m.w = monitor_->w;
        m.h = monitor_->h;
    }
    return {m.w, m.h, sdl::storage_bits_per_pixel(m.format), m.refresh_rate};
}

std::vector<DisplayMode> SdlPlatform::display_modes() {
    // The compositor owns the monitor's mode; SDL's other Wayland modes are sizes it would
    // scale to, which no monitor offers. A monitor that is a part of an output has no modes
    // of its own: the one it shows.
    if (wayland_ || monitor_) return {current_mode()};
    std::vector<DisplayMode> modes;
    const int n = SDL_GetNumDisplayModes(display_);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display_, i, &m) == 0)
            modes.push_back({m.w, m.h, sdl::storage_bits_per_pixel(m.format), m.refresh_rate});
    }
    return x11::in_server_order(std::move(modes), display_bounds());
}

} // namespace vx
