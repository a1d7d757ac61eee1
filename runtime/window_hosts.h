#pragma once
// The platform windows that host forms: one shared borderless full-screen window for every
// maximised (or minimised) form, a window of its own for any other, and the geometry that
// maps a form into its window.
#include "platform.h"

#include <set>
#include <vector>

namespace vx {

class Form;

class WindowHosts {
public:
    explicit WindowHosts(Platform& platform) : platform_(platform) {}

    WindowId fullscreen() const { return fullscreen_; }
    // The window that shows f, created (hidden) on first need; a window of f's own is
    // created as owned by owner (kNoWindow: by none).
    WindowId host_for(Form& f, WindowId owner = kNoWindow);
    // Destroys a form's own window; the shared full-screen one stays.
    void close(WindowId host);
    // Destroys every window still open (the program is over).
    void close_all();
    // Gives a window the caption of the front-most form it shows.
    void retitle(WindowId host, const std::vector<Form*>& zorder);

    Size screen_size();
    Size size(WindowId host);
    // Where f's pixel (0, 0) lies in its window.
    Point origin(const Form& f) const;
    // The part of its window f covers, in window pixels.
    Rect bounds_in_host(const Form& f) const;

private:
    WindowId open_fullscreen(const Form& f);

    Platform& platform_;
    WindowId fullscreen_ = kNoWindow;
    std::set<WindowId> open_;
};

} // namespace vx
