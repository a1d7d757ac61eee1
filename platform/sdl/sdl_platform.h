#pragma once
// The real platform: SDL2 windows, input, cursors, message boxes, display modes and sound.
// Screen coordinates (window rectangles, the pointer) are pixels relative to the top-left
// corner of the program's display: the one under the pointer when the program started, or
// the one asked for.
// Windows are created hidden; show_window shows them.
#include "device_pixel_output.h"
#include "platform/posix/help_client.h"
#include "platform/posix/posix_platform.h"
#include "sound_player.h"
#include "wayland_session.h"

#include <SDL.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class SdlPlatform final : public posix::PosixPlatform {
public:
    // Opens the display, running `alongside` on a second thread meanwhile. Null when there
    // is none, with error set to one line for the user: "cannot open the display: " and
    // SDL's reason.
    static std::unique_ptr<SdlPlatform> create(std::string& error,
                                               const std::function<void()>& alongside = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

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
    void set_custom_cursor(const Picture& picture, Point hotspot) override;
    void set_cursor_visible(bool visible) override;

    int message_box(const MessageBoxSpec& spec) override;
    void beep() override;

    std::string program_folder() override;

    std::string play_sound_loop(const std::string& wav_path) override;
    void stop_sound() override;

    void set_taskbar_hidden(bool hidden) override;
    void show_help(const HelpRequest& request) override;

private:
    struct Window {
        SDL_Window* sdl = nullptr;
        bool fullscreen = false;
        bool covering = false; // full-screen over the desktop's panels
        // The surface last presented to; a new one (after a size change) is presented
        // whole.
        SDL_Surface* surface = nullptr;
        bool needs_whole = true;
        // The surface's pixels are the runtime's frame (window_pixels): it composes and
        // presents them itself, controls and all, so they are never shown again from here.
        bool lent = false;
        // A size change since the pixels were last lent: SDL makes a new surface, and the
        // old pixels are freed, at the next SDL_GetWindowSurface.
        bool renewing = false;
        Size size; // in SDL's units, as last reported
        // A full-screen window's pixels are touched on another thread between its
        // creation and its first frame; nothing else uses the surface until this is done.
        std::future<void> warm_up;
        // Set where the window surface is not in device pixels (a scaled Wayland desktop):
        // frames go out through this instead.
        std::unique_ptr<sdl::DevicePixelOutput> output;
        WindowId owner = kNoWindow; // the window this one is a dialog of
    };

    SdlPlatform();
    std::string viewer_path();
    Window* find(WindowId id);
    static void finish_warm_up(Window& w);
    SDL_Rect display_bounds();
    void cover_display(Window& w, bool cover);
    // The window a message box belongs to: the one asked for, else the program's
    // full-screen window, else any shown one (so the box stays above them).
    SDL_Window* message_box_parent(WindowId asked);
    // SDL coordinates of a window are points; the program works in pixels.
    Point to_pixels(SDL_Window* w, int x, int y);
    std::optional<Event> translate(const SDL_Event& e);
    std::optional<Event> translate_window_event(const SDL_WindowEvent& e);
    // SDL blocks in a wait only while it has a window to be woken through; with none it
    // polls every millisecond. A hidden window that is never shown keeps it blocking.
    void keep_a_window_to_wait_on();
    void apply_cursor(SDL_Cursor* cursor);
    void use_custom_cursor(SDL_Cursor* cursor); // takes it; null: the arrow

    void raise(SDL_Window* w);
    // Runs the program on the SDL display that holds p, narrowed to the monitor when it is a
    // part of that display.
    void open_at(SDL_Point p, const std::optional<SDL_Rect>& monitor);
    // Makes w a dialog of its owner, where the owner is still open.
    void apply_owner(const Window& w);
    // Takes the monitor as the program's screen when it is only a part of the SDL display
    // (RandR monitors splitting one output); asked again when the display's mode changes.
    void use_monitor(const std::optional<SDL_Rect>& monitor);

    const bool wayland_ = wayland::active(); // SDL runs as a native Wayland client
    int display_ = 0;                        // SDL display index the program runs on
    SDL_Point origin_{}; // that display's top-left corner in SDL's global coordinates
    std::optional<SDL_Rect> monitor_;
    SDL_Point monitor_mode_{}; // the display's mode size when monitor_ was read
    std::map<WindowId, Window> windows_;
    bool cover_taskbar_ = true;
    int buttons_held_ = 0;
    std::map<int, SDL_Cursor*> system_cursors_;
    SDL_Cursor* custom_cursor_ = nullptr;
    std::unique_ptr<sdl::SoundPlayer> sound_;
    Uint32 wake_event_ = 0;
    SDL_Window* wait_window_ = nullptr;
    // The help viewer; our end of its channel closes with the platform, and it ends then.
    posix::HelpClient help_;
};

} // namespace vx
