#pragma once
// The only door from the runtime to the machine. platform/sdl implements it for real,
// platform/headless for tests (virtual clock, scripted input, recorded outside calls).
#include "geometry.h"
#include "image.h"
#include "picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx {

using WindowId = uint32_t;
constexpr WindowId kNoWindow = 0;

enum class EventKind {
    Quit,        // the desktop or a signal asks the program to end
    KeyDown,     // key = classic key code, shift = shift mask, ch = character typed or 0
    KeyUp,       //
    MouseMove,   // x, y in window pixels; buttons = mask of buttons held
    MouseDown,   // button = the one pressed; buttons = mask held including it
    MouseUp,     // button = the one released
    MouseWheel,  // wheel = notches, positive away from the user
    Exposed,     // the window's content was lost and must be presented again
    FocusGained, // the window became the desktop's active window
    FocusLost,   // another program's window (or none) became active
    Minimized,
    Restored,
    CloseRequested, // the window's close box or the window manager
    DisplayChanged, // mode, size or depth of the screen changed
};

struct Event {
    EventKind kind = EventKind::Quit;
    WindowId window = kNoWindow;
    int key = 0;
    int ch = 0;
    int shift = 0;
    int x = 0;
    int y = 0;
    int button = 0;
    int buttons = 0;
    int wheel = 0;
    int clicks = 1; // 2 on the second press of a double click
};

struct WindowSpec {
    std::string title;
    Rect bounds;             // screen pixels; ignored for fullscreen
    bool fullscreen = false; // borderless, covering the whole display (and the taskbar)
    bool borderless = false;
    bool dialog = false; // fixed border, no taskbar entry
    // The window this one belongs to: the desktop keeps it in front of that one (and the
    // owner's full-screen state while it has the focus).
    WindowId owner = kNoWindow;
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
    int refresh_hz = 0; // 0 when the driver does not say
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

enum class Cursor {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    Hourglass = 11,
    Custom = 99,
};

enum class MessageIcon { None, Critical, Question, Exclamation, Information };

struct MessageButton {
    std::string label;
    int id = 0;
    bool return_default = false;
    bool escape_default = false;
};

struct MessageBoxSpec {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::vector<MessageButton> buttons;
    WindowId parent = kNoWindow;
};

// A request to the help viewer: open a topic (in the main window, or in a named secondary
// window) or close the viewer's windows.
struct HelpRequest {
    enum class Command { Context = 1, Quit = 2 };
    Command command = Command::Context;
    std::string file;
    std::string window; // "" for the viewer's main window
    int context = 0;
    WindowId owner = kNoWindow;
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Time. ticks_ms only grows; seconds_since_midnight is local wall-clock time.
    virtual uint64_t ticks_ms() = 0;
    virtual void sleep_ms(int ms) = 0;
    virtual double seconds_since_midnight() = 0;

    // Events. wait_event blocks up to timeout_ms (-1: no limit) for the next event.
    virtual std::optional<Event> poll_event() = 0;
    virtual std::optional<Event> wait_event(int timeout_ms) = 0;

    // The display the program runs on, read afresh on every call.
    virtual DisplayMode current_mode() = 0;
    virtual std::vector<DisplayMode> display_modes() = 0;

    // Windows. A frame is presented whole the first time, then by changed regions.
    virtual WindowId create_window(const WindowSpec& spec) = 0;
    virtual void destroy_window(WindowId id) = 0;
    virtual void show_window(WindowId id, bool visible) = 0;
    virtual void raise_window(WindowId id) = 0;
    virtual void set_window_state(WindowId id, WindowState state) = 0;
    virtual void set_window_title(WindowId id, const std::string& title) = 0;
    virtual void set_window_icon(WindowId id, const Image& icon) = 0;
    virtual Rect window_rect(WindowId id) = 0; // screen pixels of the client area
    virtual void present(WindowId id, const Image& frame, const std::vector<Rect>& changed) = 0;
    // The window's own pixels, where it keeps them in the frame's format (see Image): frames
    // are then composed straight into them and presenting them copies nothing. Valid until the
    // next call, or until the window changes size or goes; empty where the window keeps none
    // (the caller then composes into a frame of its own, as before).
    virtual Image window_pixels(WindowId id) = 0;
    // The size window_pixels would have now, without taking them: a view taken before stays
    // valid while it has this size.
    virtual Size window_pixels_size(WindowId id) = 0;

    // Pointer, in screen pixels.
    virtual Point cursor_position() = 0;
    virtual void set_cursor_position(Point p) = 0;
    virtual void set_cursor(Cursor shape, const Image* custom, Point hotspot) = 0;
    // A custom pointer with its transparency mask (a pointer file's shape); by default
    // shown as an opaque image.
    virtual void set_custom_cursor(const Picture& picture, Point hotspot) {
        set_cursor(Cursor::Custom, &picture.image(), hotspot);
    }
    virtual void set_cursor_visible(bool visible) = 0;

    // Modal message box; returns the id of the button pressed.
    virtual int message_box(const MessageBoxSpec& spec) = 0;
    virtual void beep() = 0;

    // True when this is the only running copy; the lock dies with the process.
    virtual bool acquire_single_instance(const std::string& name) = 0;

    // Outside programs: argument vectors, never a shell. Empty string on success,
    // else why it failed; a program that cannot be found, or that ends at once with a
    // failure status, has failed.
    virtual std::string launch(const std::vector<std::string>& argv) = 0;
    virtual std::string open_url(const std::string& url) = 0;
    // The full file name of the program that launch would start for name (searched on the
    // desktop's program path when name has no slash); empty when there is none.
    virtual std::string find_program(const std::string& name) = 0;

    // The program's own folder (where the executable and its data files sit).
    virtual std::string program_folder() = 0;

    // Sound: a WAV file played in a loop until stopped or replaced; a new request ends the
    // previous sound at once. Empty string on success, else why it could not play.
    virtual std::string play_sound_loop(const std::string& wav_path) = 0;
    virtual void stop_sound() = 0;

    // Hands a request to the help viewer, starting it on the first one; returns at once.
    virtual void show_help(const HelpRequest& request) = 0;

    // Covers or uncovers the desktop's taskbar (panels, docks) for the whole run.
    virtual void set_taskbar_hidden(bool hidden) = 0;
};

} // namespace vx
