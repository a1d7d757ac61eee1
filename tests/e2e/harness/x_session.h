#pragma once
// A test's own connection to the X server: screenshots of the root window, the
// top-level windows, and real input through the XTEST extension. Xlib stays out of this
// header: its macros (None, Bool, Status) clash with GoogleTest's names.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace vx::e2e {

using XWindow = unsigned long; // Xlib's Window

// The screen's pixels as the server holds them, with each channel widened to 8 bits
// (a 5-bit level v reads (v << 3) | (v >> 2)).
struct Screenshot {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::vector<uint32_t> rgb; // 0x00RRGGBB, row after row

    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// A top-level window mapped or unmapped, as the server reported it, and when this
// connection read the report.
struct WindowChange {
    std::chrono::steady_clock::time_point at;
    XWindow id = 0;
    bool mapped = false;
    int width = 0, height = 0;
};

// A part of the screen in root-window coordinates: the whole screen or one monitor.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

struct TopWindow {
    XWindow id = 0;
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Connects; false when the server is not there or has no XTEST.
    bool open(const std::string& display);
    void close(); // before the server goes: Xlib ends the process on a lost connection
    Screenshot screenshot();
    // One pixel of the screen, 0x00RRGGBB: cheap enough to poll every millisecond.
    uint32_t pixel(int x, int y);
    // From now on top-level windows coming and going are recorded; changes() hands over
    // what was reported since the last call.
    void watch_windows();
    std::vector<WindowChange> changes();
    // The names of the states the window asks its window manager for (_NET_WM_STATE).
    std::vector<std::string> window_states(XWindow w);
    // A window of that name anywhere in the tree (a window manager may have put it into a
    // frame of its own), mapped or not.
    std::optional<XWindow> find_window_named(const std::string& name);
    // Mapped children of the root window, bottom to top.
    std::vector<TopWindow> top_windows();
    // A text property of a window (WM_NAME, _NET_WM_NAME, ...); empty when it has none.
    std::string text_property(XWindow w, const std::string& property);
    // Whom the window is a dialog of (WM_TRANSIENT_FOR) and the group it is in (WM_HINTS);
    // 0 for none.
    XWindow transient_for(XWindow w);
    XWindow window_group(XWindow w);
    // The window's own (client) windows below a top-level one: itself when no window
    // manager framed it, else the framed window(s) inside.
    std::vector<XWindow> client_windows(XWindow top);
    // Where w sits inside its parent (a window manager's frame leaves room for its title).
    std::pair<int, int> position_in_parent(XWindow w);
    // Waits until a window manager manages new windows: a small window of this connection is
    // mapped until one takes it in (announcing itself on the root window is not enough: a
    // window mapped while it still starts up can be left unmapped for good).
    bool wait_for_window_manager(std::chrono::milliseconds timeout);
    // A desktop panel of this connection: a dock window of one colour (0x00RRGGBB) that
    // reserves its strip along the bottom of the screen, as a taskbar does.
    XWindow open_bottom_panel(int height, uint32_t rgb);
    // Splits the screen into RandR monitors, the first holding the screen's output (its own
    // monitor goes), as a desktop with several outputs shows them. False when the server
    // cannot (no RandR 1.5).
    bool define_monitors(const std::vector<Area>& monitors);

    // Input as a person gives it. Keys are named by keysym ("F2", "Escape", "a").
    void key(const std::string& keysym, bool with_shift = false);
    void key_down(const std::string& keysym);
    void key_up(const std::string& keysym);
    void move_pointer(int x, int y);
    // One pixel to the right and back: motion for the windows, the pointer stays put.
    void nudge_pointer();
    // Puts the pointer there with `xdotool mousemove`, as scripts and remote desktops move
    // it: the windows get the motion, but no input device reports a move.
    void warp_pointer(int x, int y);
    void click(int button, int count = 1); // X buttons: 1 left, 2 middle, 3 right
    void button(int button, bool down);    // pressed or released alone
    void focus(XWindow w);
    // The window that has the keyboard focus (0: none, 1: the one under the pointer).
    XWindow input_focus();

private:
    unsigned keycode(const std::string& keysym);
    std::string window_name(XWindow w);
    bool managed(XWindow w);
    _XDisplay* d_ = nullptr;
    std::map<XWindow, std::pair<int, int>> sizes_; // of the windows seen being created
};

} // namespace vx::e2e
