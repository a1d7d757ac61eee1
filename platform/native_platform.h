#pragma once
// The platform of the machine the program is built for. The build picks the one backend
// that defines make_native_platform (vx_platform_native in platform/CMakeLists.txt); the
// program and the help viewer start through this header and know no backend by name.
#include "runtime/platform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class NativePlatform : public Platform {
public:
    // Safe from any thread: the wait_event blocking now, or the next one, returns without
    // an event.
    virtual void wake() = 0;

    // The monitors the program can open on, in the order the desktop lists them: screen
    // rectangles in pixels.
    virtual std::vector<Rect> monitors() = 0;
    // Opens the program on that monitor (one of monitors()) instead of the one under the
    // pointer. Only before the first window.
    virtual void open_on_monitor(const Rect& monitor) = 0;
    // Makes a window a dialog of another program's window, named by the desktop's handle of
    // it (an X11 window id, a Windows HWND; 0: of none). Where the desktop has no such handles
    // nothing is done.
    virtual void set_foreign_owner(WindowId /*id*/, uint64_t /*handle*/) {}
};

// Opens the display, running `alongside` on a second thread meanwhile. Null when there is
// none, with error set to one line for the user ("cannot open the display: " and why).
std::unique_ptr<NativePlatform> make_native_platform(std::string& error,
                                                     const std::function<void()>& alongside = {});

// First thing in main: where a windowed program has no standard output of its own (Windows),
// what it prints (--help, --version, a wrong option) goes to the console it was started
// from. Streams the parent handed over stay as they are; elsewhere nothing is done.
void attach_standard_streams();

} // namespace vx
