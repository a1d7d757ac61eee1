#pragma once
// The platform as the viewer's runtime sees it: every call goes to the real platform,
// except that a window's close box is held back for the viewer (it hides that one window;
// the runtime on its own would end the whole program), that the viewer's own loop can
// wait for the next event without taking it, and that every window it shows belongs to the
// program's window it was told of.
#include "runtime/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::help {

class ViewerPlatform final : public Platform {
public:
    // own makes a window a dialog of another program's window (NativePlatform's
    // set_foreign_owner); without it ownership is only recorded.
    using OwnWindow = std::function<void(WindowId, uint64_t)>;
    explicit ViewerPlatform(Platform& real, OwnWindow own = {})
        : real_(real), own_(std::move(own)) {}

    // The desktop's handle of the program's window that windows shown from now on belong
    // to (0: none).
    void set_owner(uint64_t handle) { owner_ = handle; }
    uint64_t owner() const { return owner_; }

    // The windows whose close box was used since the last call.
    std::vector<WindowId> take_close_requests() { return std::exchange(closes_, {}); }

    // Blocks until a window event arrives or the real platform is woken; the event is the
    // next one poll_event hands out.
    void wait() {
        if (!waited_) waited_ = wait_event(-1);
    }

    std::optional<Event> poll_event() override {
        if (waited_) return std::exchange(waited_, std::nullopt);
        while (auto e = real_.poll_event())
            if (!held_back(*e)) return e;
        return std::nullopt;
    }
    std::optional<Event> wait_event(int timeout_ms) override {
        if (waited_) return std::exchange(waited_, std::nullopt);
        auto e = real_.wait_event(timeout_ms);
        return e && held_back(*e) ? poll_event() : e;
    }

    uint64_t ticks_ms() override { return real_.ticks_ms(); }
    void sleep_ms(int ms) override { real_.sleep_ms(ms); }
    double seconds_since_midnight() override { return real_.seconds_since_midnight(); }
    DisplayMode current_mode() override { return real_.current_mode(); }
    std::vector<DisplayMode> display_modes() override { return real_.display_modes(); }
    WindowId create_window(const WindowSpec& spec) override { return real_.create_window(spec); }
    void destroy_window(WindowId id) override { real_.destroy_window(id); }
    void show_window(WindowId id, bool visible) override {
        // Before it is mapped: window managers read ownership then.
        if (visible && own_) own_(id, owner_);
        real_.show_window(id, visible);
    }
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

private:
    bool held_back(const Event& e) {
        if (e.kind != EventKind::CloseRequested) return false;
        closes_.push_back(e.window);
        return true;
    }

    Platform& real_;
    OwnWindow own_;
    uint64_t owner_ = 0;
    std::vector<WindowId> closes_;
    std::optional<Event> waited_;
};

} // namespace vx::help
