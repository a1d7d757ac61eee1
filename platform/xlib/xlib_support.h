#pragma once
// What any backend on an X server asks of it directly, over a connection it already has:
// the monitors RandR lists, and a window made a dialog of another program's window. Shared
// by the SDL backend (under X11) and the Xlib backend.
#include "runtime/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

struct _XDisplay;

namespace vx::xlib {

// The active monitors in the order the server lists them (as `xrandr --listmonitors` does):
// each output, and the monitors the desktop's owner defined (one wide output shown as two).
// Empty when the server cannot list monitors. Asked at start and when the mode changes, never
// per frame.
std::vector<Rect> monitors(_XDisplay* display);

// The active monitor that holds the point (root coordinates), if any.
std::optional<Rect> monitor_holding(_XDisplay* display, Point p);

// The pointer's place on the root window of the default screen, asked of the server.
std::optional<Point> pointer_on_root(_XDisplay* display);

// Catches the errors of the requests made while it lives, on this connection alone, instead
// of Xlib's handler (which ends the process). Traps do not nest.
class ErrorTrap {
public:
    explicit ErrorTrap(_XDisplay* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Whether any request made so far failed (waits for the server's answers).
    bool failed();

private:
    _XDisplay* display_;
};

// Makes window a dialog of the other program's window owner (an X11 id, 0 for none): transient
// for it and a member of its window group. Window managers keep a full-screen window above the
// desktop's panels only while it or such a window has the focus. False when the owner has gone,
// which ends nothing: its errors are caught on this connection alone.
bool set_foreign_owner(_XDisplay* display, unsigned long window, uint64_t owner);

} // namespace vx::xlib
