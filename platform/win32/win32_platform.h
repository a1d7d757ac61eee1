#pragma once
// The native platform on Windows: Win32 windows drawn with GDI, winmm for sound, no other
// library. Screen coordinates (window rectangles, the pointer) are pixels relative to the
// top-left corner of the program's monitor: the one under the pointer when the program
// started, or the one asked for. The process is aware of each monitor's DPI, so a pixel of
// a frame is a pixel of the screen at any desktop scaling.
// Windows are created hidden; show_window shows them.
#include "help_client.h"
#include "platform/native_platform.h"
#include "win32_window.h"

#include <windows.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class Win32Platform final : public NativePlatform {
public:
    // Registers the window classes and finds the monitor, running `alongside` on a second
    // thread meanwhile. Null when that fails, with error set to one line for the user.
    static std::unique_ptr<Win32Platform> create(std::string& error,
                                                 const std::function<void()>& alongside = {});
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    uint64_t ticks_ms() override;
    void sleep_ms(int ms) override;
    double seconds_since_midnight() override;

    std::optional<Event> poll_event() override;
    std::optional<Event> wait_event(int timeout_ms) override;
    void wake() override;
    std::vector<Rect> monitors() override;
    void open_on_monitor(const Rect& monitor) override;
    void set_foreign_owner(WindowId id, uint64_t handle) override;

    DisplayMode current_mode() override;
    std::vector<DisplayMode> display_modes() override;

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

    Point cursor_position() override;
    void set_cursor_position(Point p) override;
    void set_cursor(Cursor shape, const Image* custom, Point hotspot) override;
    void set_custom_cursor(const Picture& picture, Point hotspot) override;
    void set_cursor_visible(bool visible) override;

    int message_box(const MessageBoxSpec& spec) override;
    void beep() override;

    bool acquire_single_instance(const std::string& name) override;

    std::string launch(const std::vector<std::string>& argv) override;
    std::string open_url(const std::string& url) override;
    std::string find_program(const std::string& name) override;

    std::string program_folder() override;

    std::string play_sound_loop(const std::string& wav_path) override;
    void stop_sound() override;

    void set_taskbar_hidden(bool hidden) override;
    void show_help(const HelpRequest& request) override;

private:
    Win32Platform();
    static LRESULT CALLBACK window_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool handle_input(WindowId id, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void handle_size(WindowId id, win32::Window& w, WPARAM wp);
    void push(EventKind kind, WindowId id);
    WindowId id_of(HWND hwnd) const;
    win32::Window* find(WindowId id);
    // Runs the program on the monitor that holds p.
    void open_at(POINT p);
    // The program's monitor as it is now (its size follows a mode change).
    RECT monitor_rect();
    // Puts a full-screen window over the whole monitor again.
    void cover_monitor(const win32::Window& w);
    // The window a message box belongs to: the one asked for, else the program's
    // full-screen window, else any shown one.
    HWND message_box_owner(WindowId asked);
    void apply_cursor();

    HINSTANCE instance_ = nullptr;
    HANDLE wake_event_ = nullptr;
    std::wstring device_; // the monitor's display device ("\\.\DISPLAY1")
    RECT monitor_{};      // its rectangle in desktop coordinates
    std::map<WindowId, win32::Window> windows_;
    WindowId next_id_ = 1;
    std::deque<Event> queue_;
    int buttons_held_ = 0;
    int wheel_rest_ = 0; // part of a notch not yet reported
    bool taskbar_hidden_ = true;
    HCURSOR cursor_ = nullptr;
    HCURSOR custom_cursor_ = nullptr;
    bool cursor_visible_ = true;
    HANDLE instance_mutex_ = nullptr;
    // The help viewer; our end of its input closes with the platform, and it ends then.
    std::unique_ptr<win32::HelpClient> help_;
};

} // namespace vx
