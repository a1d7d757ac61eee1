/*
 * Checks the functions that translate X key symbols, keycodes, state masks and button numbers into
 * the program's classic input codes. Each call gets plain constants from the X headers, so no
 * display connection is opened and the tests can run in any order. Keys and characters go through
 * tables, one row per case; modifiers, buttons and the wheel are checked call by call.
 */
#include "platform/xlib/xlib_keys.h"
#include "runtime/keys.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace vx::xlib::keys_test {
namespace {

// The code depends on symbol and keycode together. Keycode 38 gives 'A' for XK_a, XK_A and
// XK_Cyrillic_ef alike, so shortcuts survive a change of layout. Keycode 34 gives 219 for the
// bracket but 0 for XK_Cyrillic_ha: position only rescues symbols on the Latin letter keys.
TEST(XlibKeys, KeysGetTheirClassicCodesWhateverShiftAndNumLockSay) {
    struct Case {
        unsigned long sym;
        unsigned keycode;
        // 0 means that the key has no classic code.
        int code;
    };
    const Case cases[] = {
        {XK_F1, 67, key::F1},
        {XK_F9, 75, key::F9},
        {XK_F12, 96, key::F12},
        {XK_F13, 191, key::F12 + 1},
        {XK_a, 38, 'A'},
        {XK_A, 38, 'A'},
        {XK_z, 52, 'Z'},
        {XK_0, 19, '0'},
        {XK_9, 18, '9'},
        {XK_Escape, 9, key::Escape},
        {XK_space, 65, key::Space},
        {XK_Return, 36, key::Return},
        {XK_KP_Enter, 104, key::Return},
        {XK_BackSpace, 22, key::Back},
        {XK_Tab, 23, key::Tab},
        {XK_ISO_Left_Tab, 23, key::Tab}, // Shift+Tab
        {XK_Shift_L, 50, key::Shift},
        {XK_Shift_R, 62, key::Shift},
        {XK_Control_R, 105, key::Control},
        {XK_Alt_L, 64, key::Menu},
        {XK_ISO_Level3_Shift, 108, key::Menu}, // AltGr
        {XK_Prior, 112, key::PageUp},
        {XK_Next, 117, key::PageDown},
        {XK_Home, 110, key::Home},
        {XK_End, 115, key::End},
        {XK_Left, 113, key::Left},
        {XK_Up, 111, key::Up},
        {XK_Right, 114, key::Right},
        {XK_Down, 116, key::Down},
        {XK_Insert, 118, key::Insert},
        {XK_Delete, 119, key::Delete},
        // The keypad by its place: the same code with Num Lock on and off.
        {XK_KP_1, 87, 97},
        {XK_KP_End, 87, 97},
        {XK_KP_0, 90, 96},
        {XK_KP_Insert, 90, 96},
        {XK_KP_9, 81, 105},
        {XK_KP_Prior, 81, 105},
        {XK_KP_Decimal, 91, 110},
        {XK_KP_Delete, 91, 110},
        {XK_KP_Add, 86, 107},
        // Punctuation as the US layout's keys.
        {XK_semicolon, 47, 186},
        {XK_equal, 21, 187},
        {XK_comma, 59, 188},
        {XK_minus, 20, 189},
        {XK_period, 60, 190},
        {XK_slash, 61, 191},
        {XK_grave, 49, 192},
        {XK_bracketleft, 34, 219},
        {XK_backslash, 51, 220},
        {XK_bracketright, 35, 221},
        {XK_apostrophe, 48, 222},
        // A Cyrillic layout: the letter keys keep their codes by position.
        {XK_Cyrillic_ef, 38, 'A'},
        {XK_Cyrillic_ya, 52, 'Z'},
        // Keys without a code.
        {XK_Cyrillic_ha, 34, 0},
        {XK_VoidSymbol, 255, 0},
    };
    for (const Case& c : cases) {
        // Names the failing row, in hex as the keysym header lists its values.
        SCOPED_TRACE(testing::Message() << "keysym 0x" << std::hex << c.sym);
        EXPECT_EQ(classic_key_code(c.sym, c.keycode), c.code);
    }
}

// Here case counts, unlike in the key codes: XK_a gives 'a' and XK_A gives 'A'. Symbols from
// 0x1000000 up carry their code point as an offset, so 0x10020AC gives 0x20AC. Keys that type no
// character here give 0, Return among them.
TEST(XlibKeys, TypedCharactersAreTheSymbolsCodePoints) {
    struct Case {
        unsigned long sym;
        int ch;
    };
    const Case cases[] = {
        {XK_a, 'a'},        {XK_A, 'A'},           {XK_exclam, '!'},     {XK_space, ' '},
        {XK_eacute, 0xE9},  {0x10020AC, 0x20AC}, // the euro as a Unicode symbol
        {0x1000444, 0x444},                      // Cyrillic ef
        {XK_KP_7, '7'},     {XK_KP_Multiply, '*'}, {XK_KP_Decimal, '.'}, {XK_Return, 0},
        {XK_F2, 0},         {XK_Shift_L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keysym 0x" << std::hex << c.sym);
        EXPECT_EQ(typed_character(c.sym), c.ch);
    }
}

TEST(XlibKeys, ModifiersButtonsAndTheWheel) {
    EXPECT_EQ(classic_shift_mask(0), 0);
    // Caps Lock and Mod2, usually Num Lock, must leave no bit behind.
    EXPECT_EQ(classic_shift_mask(ShiftMask | LockMask | Mod2Mask), shiftmask::Shift);
    EXPECT_EQ(classic_shift_mask(ControlMask | Mod1Mask), shiftmask::Ctrl | shiftmask::Alt);
    // X reports the state before the event: the modifier's own key adds itself.
    EXPECT_EQ(shift_of_key(key::Shift), shiftmask::Shift);
    EXPECT_EQ(shift_of_key(key::Control), shiftmask::Ctrl);
    EXPECT_EQ(shift_of_key(key::Menu), shiftmask::Alt);
    // An ordinary key adds no modifier bit.
    EXPECT_EQ(shift_of_key('A'), 0);

    EXPECT_EQ(classic_button(Button1), mouse::Left);
    EXPECT_EQ(classic_button(Button2), mouse::Middle);
    EXPECT_EQ(classic_button(Button3), mouse::Right);
    // X reports wheel turns as presses of buttons 4 and 5; 0 here keeps a turn from counting as a
    // click too.
    EXPECT_EQ(classic_button(Button4), 0);
    EXPECT_EQ(wheel_notches(Button4), 1); // away from the user
    EXPECT_EQ(wheel_notches(Button5), -1);
    EXPECT_EQ(wheel_notches(Button1), 0);
    // A bare number, since X.h names buttons only up to Button5.
    EXPECT_EQ(wheel_notches(6), 0); // sideways
}

} // namespace
} // namespace vx::xlib::keys_test
