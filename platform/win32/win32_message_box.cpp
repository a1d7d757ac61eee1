// Modal message boxes and the beep.
#include "message_box.h"
#include "win32_platform.h"

namespace vx {

// A full-screen window wins wherever it stands in the map; otherwise the first visible one does.
// Null means the box has no owner.
HWND Win32Platform::message_box_owner(WindowId asked) {
    if (const win32::Window* w = find(asked)) return w->hwnd;
    HWND shown = nullptr;
    for (const auto& [id, w] : windows_) {
        if (!IsWindowVisible(w.hwnd)) continue;
        if (w.fullscreen) return w.hwnd;
        if (!shown) shown = w.hwnd;
    }
    return shown;
}

// monitor_rect() reads the monitor afresh, so the box gets its current size.
int Win32Platform::message_box(const MessageBoxSpec& spec) {
    return win32::run_message_box(spec, message_box_owner(spec.parent), monitor_rect());
}

} // namespace vx
