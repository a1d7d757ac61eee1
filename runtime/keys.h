#pragma once
// Classic key codes and mouse button / shift masks, as the screens' handlers receive them.
namespace vx {

namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
              F9 = 120, F10 = 121, F11 = 122, F12 = 123;
// Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
} // namespace key

namespace shiftmask {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

namespace mouse {
constexpr int Left = 1, Right = 2, Middle = 4;
}

// The character a key press types where the desktop reports no text for it: control
// characters for Return, Escape, Backspace and Tab, and Ctrl+letter; 0 otherwise.
constexpr int control_character(int key_code, int shift_mask) {
    if (key_code == key::Back || key_code == key::Tab || key_code == key::Return ||
        key_code == key::Escape)
        return key_code;
    if ((shift_mask & shiftmask::Ctrl) && key_code >= 'A' && key_code <= 'Z')
        return key_code - 'A' + 1;
    return 0;
}

} // namespace vx
