/*
 * Each override passes its arguments on and returns the wrapped platform's result unchanged, with
 * no state here but a reference. A derived class overrides the calls it wants to change and
 * reaches the wrapped object through real().
 */
#pragma once
// A platform that hands every call to another one: the base of the wrappers that change a
// few calls (the event waits) and leave the machine to the real backend.
#include "runtime/platform.h"

namespace vx {

class ForwardingPlatform : public Platform {
public:
    // The wrapped platform is not owned and must outlive this object.
    explicit ForwardingPlatform(Platform& real) : real_(real) {}

    // Clock, sleeps and waits go to the same object, which matters when they are linked:
    // HeadlessPlatform's sleep_ms moves the time its ticks_ms returns.
    uint64_t ticks_ms() override { return real_.ticks_ms(); }
    void sleep_ms(int ms) override { real_.sleep_ms(ms); }
    double seconds_since_midnight() override { return real_.seconds_since_midnight(); }
    std::optional<Event> poll_event() override { return real_.poll_event(); }
    // Calls made inside the wrapped object do not come back through the wrapper.
    // HeadlessPlatform's wait_event takes queued events with its own poll_event, so a wrapper that
    // changes how events arrive has to override both.
    std::optional<Event> wait_event(int timeout_ms) override {
        return real_.wait_event(timeout_ms);
    }
    DisplayMode current_mode() override { return real_.current_mode(); }
    std::vector<DisplayMode> display_modes() override { return real_.display_modes(); }
    // Window ids come from the wrapped platform and are not translated, so the same id is valid
    // here and on real().
    WindowId create_window(const WindowSpec& spec) override { return real_.create_window(spec); }
    void destroy_window(WindowId id) override { real_.destroy_window(id); }
    void show_window(WindowId id, bool visible) override { real_.show_window(id, visible); }
    void raise_window(WindowId id) override { real_.raise_window(id); }
    void set_window_state(WindowId id, WindowState s) override { real_.set_window_state(id, s); }
    void set_window_title(WindowId id, const std::string& t) override {
        real_.set_window_title(id, t);
    }
    void set_window_icon(WindowId id, const Image& icon) override {
        real_.set_window_icon(id, icon);
    }
    Rect window_rect(WindowId id) override { return real_.window_rect(id); }
    void present(WindowId id, const Image& frame, const std::vector<Rect>& changed) override {
        real_.present(id, frame, changed);
    }
    Point cursor_position() override { return real_.cursor_position(); }
    void set_cursor_position(Point p) override { real_.set_cursor_position(p); }
    // The custom image goes on as a bare pointer, null included.
    void set_cursor(Cursor shape, const Image* custom, Point hotspot) override {
        real_.set_cursor(shape, custom, hotspot);
    }
    void set_custom_cursor(const Picture& picture, Point hotspot) override {
        real_.set_custom_cursor(picture, hotspot);
    }
    void set_cursor_visible(bool visible) override { real_.set_cursor_visible(visible); }
    int message_box(const MessageBoxSpec& spec) override { return real_.message_box(spec); }
    void beep() override { real_.beep(); }
    bool acquire_single_instance(const std::string& name) override {
        return real_.acquire_single_instance(name);
    }
    // HeadlessPlatform returns an empty string here for success and the reason for a failure; from
    // find_program an empty string means not found.
    std::string launch(const std::vector<std::string>& argv) override { return real_.launch(argv); }
    std::string open_url(const std::string& url) override { return real_.open_url(url); }
    std::string find_program(const std::string& name) override { return real_.find_program(name); }
    std::string program_folder() override { return real_.program_folder(); }
    std::string play_sound_loop(const std::string& path) override {
        return real_.play_sound_loop(path);
    }
    void stop_sound() override { real_.stop_sound(); }
    void show_help(const HelpRequest& request) override { real_.show_help(request); }
    void set_taskbar_hidden(bool hidden) override { real_.set_taskbar_hidden(hidden); }

protected:
    // Protected, so that outside callers cannot go round the wrapper's changed calls.
    Platform& real() { return real_; }

private:
    Platform& real_;
};

} // namespace vx
