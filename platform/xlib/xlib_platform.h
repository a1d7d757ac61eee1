#pragma once
// A backend straight on Xlib, for programs of ours that show ordinary windows on an X server
// and need nothing else of SDL (the help viewer): none of SDL's sound, Wayland or input
// method libraries in memory, and no input method's compose table read at start.
// Frames go to the server through shared memory (MIT-SHM) where it offers it, the windows'
// own pixels lent to the runtime where the screen's format is the frame's; a 16-bit or
// remote screen gets converted copies. It plays no sound and shows no message boxes of its
// own: the programs it serves never ask for them (see the methods).
// Screen coordinates are pixels relative to the top-left corner of the monitor the program
// opens on: the one under the pointer when it started, or the one asked for.
#include "platform/posix/posix_platform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;
struct _XImage;

namespace vx {

class XlibPlatform final : public posix::PosixPlatform {
public:
    // Opens the display named by DISPLAY, running `alongside` on a second thread meanwhile.
    // Null when there is none, with error set to one line for the user.
    static std::unique_ptr<XlibPlatform> create(std::string& error,
                                                const std::function<void()>& alongside = {});
    ~XlibPlatform() override;
    XlibPlatform(const XlibPlatform&) = delete;
    XlibPlatform& operator=(const XlibPlatform&) = delete;

    uint64_t ticks_ms() override;
    void sleep_ms(int ms) override;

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
    void set_cursor_visible(bool visible) override;

    int message_box(const MessageBoxSpec& spec) override;
    void beep() override;

    std::string program_folder() override;

    std::string play_sound_loop(const std::string& wav_path) override;
    void stop_sound() override;

    void set_taskbar_hidden(bool hidden) override;
    void show_help(const HelpRequest& request) override;

private:
    // The window's picture as the server takes it: shared memory where it can, else an
    // image in our memory sent over the connection.
    struct Picture {
        _XImage* image = nullptr;
        void* shm_address = nullptr; // null: no shared memory
    };
    struct Window {
        WindowId id = kNoWindow;
        unsigned long xid = 0;
        Size size; // the client area's size as the server last reported it
        Picture picture;
        // The picture's pixels are the runtime's frame (window_pixels): it composes and
        // presents them itself, controls and all, so they are never shown again from here.
        bool lent = false;
        bool needs_whole = true; // the picture is new, or the window's size changed since
        bool fullscreen = false;
        bool mapped = false;
        bool hidden_by_us = true; // unmapped on purpose, not iconified by the desktop
        bool iconified = false;
        WindowId owner = kNoWindow;
    };
    struct Atoms;
    struct Look;

    XlibPlatform(_XDisplay* display);
    Window* find(WindowId id);
    Window* find_xid(unsigned long xid);
    // The picture at the window's present size, made afresh when the size changed.
    bool ensure_picture(Window& w);
    void free_picture(Picture& p);
    // Sends the part r of the picture to the window.
    void put(Window& w, const Rect& r);
    void set_net_state(const Window& w, const char* state, bool on);
    void apply_cursor();
    std::optional<Event> translate(_XEvent& e);
    std::optional<Event> next_pending();

    _XDisplay* d_;
    std::unique_ptr<Atoms> atoms_;
    std::unique_ptr<Look> look_;
    bool shm_ = false;
    Point origin_{}; // the program's monitor's top-left corner on the root window
    Size monitor_size_{};
    std::map<WindowId, Window> windows_;
    WindowId next_id_ = 1;
    int wake_pipe_[2] = {-1, -1};
    int buttons_held_ = 0;
    WindowId focused_ = kNoWindow; // the window with the keyboard, as the server last said
    // The last press, for double clicks.
    struct Press {
        int button = 0;
        unsigned long time = 0;
        Point at;
        int clicks = 0;
    } last_press_;
    Cursor cursor_shape_ = Cursor::Default;
    bool cursor_visible_ = true;
    unsigned long cursor_ = 0; // the shape now in use on every window; 0: the default
    unsigned long custom_cursor_ = 0;
    bool cover_taskbar_ = true;
};

} // namespace vx
