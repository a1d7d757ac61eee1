/*
 * Checks the functions that turn Windows key codes, modifier states and mouse messages into the
 * classic numbers shared with the other platforms. Most keys keep their value, so the interesting
 * cases are those that must change or be refused: sided modifiers, codes that are no keys, and
 * flags mixed in with the buttons. As with keys, a button answer of 0 means there is nothing to
 * report.
 */
#include "platform/win32/input_map.h"
#include "runtime/keys.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vx::win32::input_map_test {
namespace {

TEST(Win32KeyMapping, KeysTheScreensHandleGetTheirClassicCodes) {
    struct Case {
        unsigned vk;
        int code;
    };
    // The sided codes such as VK_LSHIFT and VK_RMENU fold into the one code for that modifier,
    // which the unsided code gives too. The other keys pass through, with the bare numbers used
    // where the test names no constant.
    const Case cases[] = {
        {VK_F1, key::F1},
        {VK_F2, key::F2},
        {VK_F9, key::F9},
        {VK_F12, key::F12},
        {VK_F13, 124},
        {VK_SHIFT, key::Shift},
        {VK_LSHIFT, key::Shift},
        {VK_RSHIFT, key::Shift},
        {VK_LCONTROL, key::Control},
        {VK_RMENU, key::Menu},
        {VK_MENU, key::Menu},
        {VK_ESCAPE, key::Escape},
        {VK_SPACE, key::Space},
        {VK_RETURN, key::Return},
        {VK_TAB, key::Tab},
        {VK_BACK, key::Back},
        {VK_LEFT, key::Left},
        {VK_UP, key::Up},
        {VK_RIGHT, key::Right},
        {VK_DOWN, key::Down},
        {VK_PRIOR, key::PageUp},
        {VK_HOME, key::Home},
        {VK_DELETE, key::Delete},
        {'A', 'A'},
        {'Z', 'Z'},
        {'0', '0'},
        {'9', '9'},
        {VK_NUMPAD0, 96},
        {VK_NUMPAD9, 105},
        {VK_ADD, 107},
        {VK_OEM_COMMA, 188},
        {VK_OEM_7, 222},
        {VK_PAUSE, key::Pause},
    };
    for (const Case& c : cases) EXPECT_EQ(classic_key_code(c.vk), c.code) << "VK " << c.vk;
}

TEST(Win32KeyMapping, CodesThatAreNoKeysAreDropped) {
    // The casts give the braced list a single element type, which the range loop needs. Mouse
    // buttons have virtual key codes as well and must not arrive as key presses; 0x1234 lies
    // beyond the one-byte range of key codes.
    for (unsigned vk :
         {0u, unsigned(VK_LBUTTON), unsigned(VK_RBUTTON), unsigned(VK_MBUTTON),
          unsigned(VK_XBUTTON2), unsigned(VK_PROCESSKEY), unsigned(VK_PACKET), 0xFFu, 0x1234u})
        EXPECT_EQ(classic_key_code(vk), 0) << "VK " << vk;
}

TEST(Win32KeyMapping, ModifiersMakeTheClassicShiftMask) {
    EXPECT_EQ(classic_shift_mask(false, false, false), 0);
    EXPECT_EQ(classic_shift_mask(true, false, false), shiftmask::Shift);
    EXPECT_EQ(classic_shift_mask(false, true, false), shiftmask::Ctrl);
    EXPECT_EQ(classic_shift_mask(false, false, true), shiftmask::Alt);
    // The three bits are separate, so all modifiers together make 7.
    EXPECT_EQ(classic_shift_mask(true, true, true), 7);
}

TEST(Win32ButtonMapping, ButtonMessagesAndHeldButtonsGetClassicNumbers) {
    struct Case {
        unsigned message;
        int button;
        bool double_click;
    };
    // Press, release and double click of one button give the same number; only the double-click
    // messages set the flag. The extra buttons and plain movement give 0.
    const Case cases[] = {
        {WM_LBUTTONDOWN, mouse::Left, false},
        {WM_LBUTTONUP, mouse::Left, false},
        {WM_LBUTTONDBLCLK, mouse::Left, true},
        {WM_RBUTTONDOWN, mouse::Right, false},
        {WM_RBUTTONDBLCLK, mouse::Right, true},
        {WM_MBUTTONUP, mouse::Middle, false},
        {WM_MBUTTONDBLCLK, mouse::Middle, true},
        {WM_XBUTTONDOWN, 0, false},
        {WM_MOUSEMOVE, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classic_button(c.message), c.button) << "message " << c.message;
        EXPECT_EQ(is_double_click(c.message), c.double_click) << "message " << c.message;
    }
    // MK_MBUTTON is 0x10, the classic middle button 4; Shift and Ctrl flags are no buttons.
    EXPECT_EQ(classic_buttons_held(MK_LBUTTON | MK_MBUTTON), mouse::Left | mouse::Middle);
    // MK_SHIFT is 4, the same value as the classic middle button. The input here is 2 + 4 + 8 =
    // 14, and passing its low bits through would report a middle button that nobody holds.
    EXPECT_EQ(classic_buttons_held(MK_RBUTTON | MK_SHIFT | MK_CONTROL), mouse::Right);
    EXPECT_EQ(classic_buttons_held(MK_XBUTTON1), 0);
}

} // namespace
} // namespace vx::win32::input_map_test
