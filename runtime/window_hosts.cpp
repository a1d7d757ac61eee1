#include "window_hosts.h"

#include "form.h"

namespace vx {

WindowId WindowHosts::open_fullscreen(const Form& f) {
    WindowSpec spec;
    spec.title = f.Caption();
    spec.fullscreen = true;
    spec.borderless = true;
    fullscreen_ = platform_.create_window(spec);
    open_.insert(fullscreen_);
    if (f.Icon().has_image()) platform_.set_window_icon(fullscreen_, f.Icon().image());
    return fullscreen_;
}

WindowId WindowHosts::host_for(Form& f, WindowId owner) {
    if (f.GetWindowState() == WindowState::Maximized ||
        f.GetWindowState() == WindowState::Minimized)
        return fullscreen_ != kNoWindow ? fullscreen_ : open_fullscreen(f);
    if (f.hWnd() != kNoWindow && f.hWnd() != fullscreen_) return f.hWnd();
    Rect r = f.screen_rect();
    if (f.StartUpCentred) {
        const Size screen = screen_size();
        r.x = (screen.width - r.width) / 2;
        r.y = (screen.height - r.height) / 2;
    }
    WindowSpec spec;
    spec.title = f.Caption();
    spec.bounds = r;
    // Nothing to put in a title bar: the window manager is asked for none, and the form's
    // size is the window's outer size.
    spec.borderless =
        f.GetBorderStyle() == BorderStyle::None || (!f.ControlBox && f.Caption().empty());
    spec.dialog = f.GetBorderStyle() == BorderStyle::FixedDialog || !f.ShowInTaskbar;
    spec.owner = owner;
    WindowId id = platform_.create_window(spec);
    open_.insert(id);
    f.place(r, id);
    return id;
}

void WindowHosts::close(WindowId host) {
    if (host == kNoWindow || host == fullscreen_) return;
    platform_.destroy_window(host);
    open_.erase(host);
}

void WindowHosts::close_all() {
    for (WindowId id : open_) platform_.destroy_window(id);
    open_.clear();
    fullscreen_ = kNoWindow;
}

// The full-screen window is shared: the desktop lists it under the caption of the front-most
// form on it that has one, so a captionless pattern screen leaves the main window's name and
// the name comes back when the screen goes.
void WindowHosts::retitle(WindowId host, const std::vector<Form*>& zorder) {
    if (host == kNoWindow) return;
    bool shown = false; // a hidden window keeps its name until something shows in it
    std::string title;
    for (auto it = zorder.rbegin(); it != zorder.rend() && title.empty(); ++it)
        if ((*it)->hWnd() == host) shown = true, title = (*it)->Caption();
    if (shown) platform_.set_window_title(host, title);
}

Size WindowHosts::screen_size() {
    const DisplayMode mode = platform_.current_mode();
    return {mode.width, mode.height};
}

Size WindowHosts::size(WindowId host) {
    if (host == fullscreen_) return screen_size();
    const Rect r = platform_.window_rect(host);
    return {r.width, r.height};
}

Point WindowHosts::origin(const Form& f) const {
    return f.hWnd() == fullscreen_ ? Point{f.screen_rect().x, f.screen_rect().y} : Point{};
}

Rect WindowHosts::bounds_in_host(const Form& f) const {
    return f.hWnd() == fullscreen_ ? f.screen_rect()
                                   : Rect{0, 0, f.pixel_width(), f.pixel_height()};
}

} // namespace vx
