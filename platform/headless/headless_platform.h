#pragma once
// The platform for tests: a virtual clock that moves only when told (or when the runtime
// waits), input injected by the test, message boxes answered from a script, and a record
// of every outside call.
#include "runtime/platform.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class HeadlessPlatform : public Platform {
public:
    struct Window {
        WindowSpec spec;
        bool visible = false;
        WindowState state = WindowState::Normal;
        std::string title;
        Image frame;  // what the screen shows in that window
        Image pixels; // the window's own buffer, as a window system keeps one
        int presents = 0;
        std::vector<Rect> last_changed;
    };

    explicit HeadlessPlatform(DisplayMode mode = {1024, 768, 32, 60});

    // --- the test's controls ---------------------------------------------------------------
    void set_mode(DisplayMode m) { mode_ = m; }
    // Whether windows offer their own pixels to compose into (as X11's do), or leave the
    // runtime to keep its frames (as a scaled Wayland output does).
    void set_window_pixels_offered(bool offered) { offer_pixels_ = offered; }
    // Seconds spent presenting so far: the copy into the screen that stands in for the
    // display server's, which benchmarks count apart from the program's own work.
    double presenting_seconds() const { return presenting_seconds_; }
    // The modes the display offers, in order (may be none); by default the current one alone.
    void set_modes(std::vector<DisplayMode> m) { modes_ = std::move(m); }
    void advance(uint64_t ms) { now_ += ms; }
    void set_time_of_day(double seconds) { midnight_offset_ = seconds; }
    void set_other_instance_running(bool r) { other_instance_ = r; }
    void set_program_folder(std::string p) { folder_ = std::move(p); }
    void push(Event e) { queue_.push_back(e); }
    // Pointer and keys as a user causes them, on the fullscreen window unless told otherwise.
    void move_mouse(int x, int y, WindowId w = kNoWindow);
    void press_mouse(int button = 1, WindowId w = kNoWindow);
    void release_mouse(int button = 1, WindowId w = kNoWindow);
    void click(int x, int y, WindowId w = kNoWindow);
    void double_click(int x, int y, WindowId w = kNoWindow);
    void key(int code, int shift = 0, int ch = 0); // down and up
    void key_down(int code, int shift = 0, int ch = 0);
    void key_up(int code, int shift = 0);
    // The desktop brings a window to the front with the focus (a click on it, Alt+Tab).
    void focus_window(WindowId w);
    // Answers for the next message boxes, in order; without one the default button is taken.
    void answer_message_boxes(std::vector<int> ids) {
        answers_.insert(answers_.end(), ids.begin(), ids.end());
    }
    // Answers a box when no scripted answer is left: returns the id of the button pressed.
    std::function<int(const MessageBoxSpec&)> on_message_box;

    // --- what happened -----------------------------------------------------------------------
    const std::map<WindowId, Window>& windows() const { return windows_; }
    // The window in front with the focus: the last one raised or focused.
    WindowId front() const { return front_; }
    const Window* window(WindowId id) const;
    // The fullscreen window, or the most recently created one when there is none.
    WindowId main_window() const;
    // What the screen shows: the fullscreen window's frame.
    const Image& screen() const;
    const std::vector<MessageBoxSpec>& message_boxes() const { return boxes_; }
    const std::vector<std::vector<std::string>>& launches() const { return launches_; }
    const std::vector<std::string>& urls() const { return urls_; }
    // "play:<path>" and "stop" in order.
    const std::vector<std::string>& sounds() const { return sounds_; }
    // The file looping now, empty when silent.
    const std::string& playing() const { return playing_; }
    int beeps() const { return beeps_; }
    const std::vector<bool>& taskbar_calls() const { return taskbar_; } // true = hidden
    const std::vector<HelpRequest>& help_requests() const { return help_; }
    // How many requests of that kind (for that topic, when given) were made.
    int help_requests_of(HelpRequest::Command command, std::optional<int> context = {}) const {
        return static_cast<int>(
            std::count_if(help_.begin(), help_.end(), [&](const HelpRequest& r) {
                return r.command == command && (!context || r.context == *context);
            }));
    }
    bool cursor_visible() const { return cursor_visible_; }
    Cursor cursor() const { return cursor_; }
    // Every shape set, in order.
    const std::vector<Cursor>& cursor_changes() const { return cursor_changes_; }
    Point cursor_hotspot() const { return cursor_hotspot_; }
    std::vector<std::string> failing_launches; // programs that "cannot be found"
    // Programs find_program finds, by name, at "/usr/bin/<name>"; launches of those paths
    // are recorded like any other. A name in failing_launches fails by name or by path.
    std::vector<std::string> installed_programs;
    std::vector<std::string> missing_sounds; // WAV files that "cannot be played"
    bool audio_device = true;                // false: no sound device to play on
    // Called whenever the runtime waits idle (before the virtual time passes): lets a test
    // look at the screen while a handler is busy waiting.
    std::function<void()> while_waiting;
    // Called after every change of the pointer's shape: lets a test look at the screen as
    // the pointer changes.
    std::function<void()> on_cursor_change;

    // --- Platform ------------------------------------------------------------------------------
    uint64_t ticks_ms() override { return now_; }
    void sleep_ms(int ms) override { now_ += static_cast<uint64_t>(ms > 0 ? ms : 0); }
    double seconds_since_midnight() override;
    std::optional<Event> poll_event() override;
    std::optional<Event> wait_event(int timeout_ms) override;
    DisplayMode current_mode() override { return mode_; }
    std::vector<DisplayMode> display_modes() override {
        return modes_ ? *modes_ : std::vector{mode_};
    }
    WindowId create_window(const WindowSpec& spec) override;
    void destroy_window(WindowId id) override;
    void show_window(WindowId id, bool visible) override;
    void raise_window(WindowId id) override;
    void set_window_state(WindowId id, WindowState state) override;
    void set_window_title(WindowId id, const std::string& title) override;
    void set_window_icon(WindowId id, const Image& icon) override;
    Rect window_rect(WindowId id) override;
    void present(WindowId id, const Image& frame, const std::vector<Rect>& changed) override;
    Image window_pixels(WindowId id) override;
    Size window_pixels_size(WindowId id) override;
    Point cursor_position() override { return cursor_pos_; }
    void set_cursor_position(Point p) override { cursor_pos_ = p; }
    void set_cursor(Cursor shape, const Image*, Point hotspot) override {
        cursor_ = shape;
        cursor_hotspot_ = hotspot;
        cursor_changes_.push_back(shape);
        if (on_cursor_change) on_cursor_change();
    }
    void set_cursor_visible(bool v) override { cursor_visible_ = v; }
    int message_box(const MessageBoxSpec& spec) override;
    void beep() override { ++beeps_; }
    bool acquire_single_instance(const std::string&) override { return !other_instance_; }
    std::string launch(const std::vector<std::string>& argv) override;
    std::string open_url(const std::string& url) override;
    std::string find_program(const std::string& name) override;
    std::string program_folder() override { return folder_; }
    std::string play_sound_loop(const std::string& wav_path) override;
    void stop_sound() override;
    void set_taskbar_hidden(bool hidden) override { taskbar_.push_back(hidden); }
    void show_help(const HelpRequest& r) override { help_.push_back(r); }

private:
    Event pointer_event(EventKind kind, WindowId w) const;
    WindowId target(WindowId w) const { return w == kNoWindow ? main_window() : w; }

    DisplayMode mode_;
    std::optional<std::vector<DisplayMode>> modes_; // unset: the current mode alone
    uint64_t now_ = 1000;
    double midnight_offset_ = 12 * 3600;
    bool other_instance_ = false;
    bool offer_pixels_ = true;
    double presenting_seconds_ = 0;
    std::string folder_ = "/opt/vexilune";
    std::deque<Event> queue_;
    std::map<WindowId, Window> windows_;
    WindowId next_id_ = 1;
    WindowId front_ = kNoWindow;
    Point cursor_pos_{0, 0};
    int buttons_ = 0;
    Cursor cursor_ = Cursor::Default;
    std::vector<Cursor> cursor_changes_;
    Point cursor_hotspot_{};
    bool cursor_visible_ = true;
    std::deque<int> answers_;
    std::vector<MessageBoxSpec> boxes_;
    std::vector<std::vector<std::string>> launches_;
    std::vector<std::string> urls_;
    std::vector<std::string> sounds_;
    std::string playing_;
    int beeps_ = 0;
    std::vector<bool> taskbar_;
    std::vector<HelpRequest> help_;
};

} // namespace vx
