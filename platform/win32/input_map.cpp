#include "input_map.h"

#include "runtime/keys.h"

#include <windows.h>

namespace vx::win32 {

int classic_key_code(unsigned vk) {
    switch (vk) {
    // The left and right variants reach a window only through GetKeyState; should one be
    // delivered, it is the plain key.
    case VK_LSHIFT:
    case VK_RSHIFT:
        return key::Shift;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return key::Control;
    case VK_LMENU:
    case VK_RMENU:
        return key::Menu;
    // Not keys: the mouse buttons, the input method's and injected text's placeholders.
    case VK_LBUTTON:
    case VK_RBUTTON:
    case VK_MBUTTON:
    case VK_XBUTTON1:
    case VK_XBUTTON2:
    case VK_PROCESSKEY:
    case VK_PACKET:
        return 0;
    default:
        // The classic key codes are Windows' own virtual-key codes.
        return vk > 0 && vk < 0xFF ? static_cast<int>(vk) : 0;
    }
}

int classic_shift_mask(bool shift, bool ctrl, bool alt) {
    return (shift ? shiftmask::Shift : 0) | (ctrl ? shiftmask::Ctrl : 0) |
           (alt ? shiftmask::Alt : 0);
}

int classic_buttons_held(uintptr_t mk) {
    return (mk & MK_LBUTTON ? mouse::Left : 0) | (mk & MK_RBUTTON ? mouse::Right : 0) |
           (mk & MK_MBUTTON ? mouse::Middle : 0);
}

int classic_button(unsigned message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return mouse::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return mouse::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return mouse::Middle;
    default:
        return 0;
    }
}

bool is_double_click(unsigned message) {
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDBLCLK;
}

} // namespace vx::win32
