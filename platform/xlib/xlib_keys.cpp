/*
 * Maps X key symbols, modifier bits and button numbers to classic codes by range checks and
 * tables, keeping no state. XlibPlatform::translate passes a key's unshifted symbol to
 * classic_key_code and corrects the mask from classic_shift_mask with shift_of_key. For a press
 * without Ctrl or Alt it also asks typed_character for the text. Zero means "no counterpart"
 * throughout, and the caller then drops the event or tries another source.
 */
#include "xlib_keys.h"

#include "runtime/keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace vx::xlib {

namespace {

// Keys whose classic code is not their ASCII value.
int special_key_code(unsigned long sym) {
    // A zero result sends classic_key_code on to the letter places, so a listed key must have a
    // nonzero code.
    switch (sym) {
    case XK_BackSpace:
        return key::Back;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return key::Tab;
    case XK_Clear:
        return 12;
    case XK_Return:
    case XK_KP_Enter:
        return key::Return;
    case XK_Shift_L:
    case XK_Shift_R:
        return key::Shift;
    case XK_Control_L:
    case XK_Control_R:
        return key::Control;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Mode_switch:
    case XK_ISO_Level3_Shift:
        return key::Menu;
    case XK_Pause:
        return key::Pause;
    case XK_Caps_Lock:
        return 20;
    case XK_Escape:
        return key::Escape;
    case XK_space:
        return key::Space;
    case XK_Prior:
        return key::PageUp;
    case XK_Next:
        return key::PageDown;
    case XK_End:
        return key::End;
    case XK_Home:
        return key::Home;
    case XK_Left:
        return key::Left;
    case XK_Up:
        return key::Up;
    case XK_Right:
        return key::Right;
    case XK_Down:
        return key::Down;
    case XK_Select:
        return 41;
    case XK_Print:
        return 44;
    case XK_Insert:
        return key::Insert;
    case XK_Delete:
        return key::Delete;
    case XK_Help:
        return 47;
    case XK_Super_L:
        return 91;
    case XK_Super_R:
        return 92;
    case XK_Menu:
        return 93;
    // The keypad by its place, whatever Num Lock says.
    case XK_KP_Insert:
        // Same code as XK_KP_0 gets in classic_key_code; likewise XK_KP_Home gives 103, which is
        // 96 + 7 for XK_KP_7.
        return 96;
    case XK_KP_End:
        return 97;
    case XK_KP_Down:
        return 98;
    case XK_KP_Next:
        return 99;
    case XK_KP_Left:
        return 100;
    case XK_KP_Begin:
        return 101;
    case XK_KP_Right:
        return 102;
    case XK_KP_Home:
        return 103;
    case XK_KP_Up:
        return 104;
    case XK_KP_Prior:
        return 105;
    case XK_KP_Multiply:
        return 106;
    case XK_KP_Add:
        return 107;
    case XK_KP_Subtract:
        return 109;
    case XK_KP_Decimal:
    case XK_KP_Delete:
    case XK_KP_Separator:
        return 110;
    case XK_KP_Divide:
        return 111;
    case XK_Num_Lock:
        return 144;
    case XK_Scroll_Lock:
        return 145;
    case XK_semicolon:
        return 186;
    case XK_equal:
    case XK_KP_Equal:
        return 187;
    case XK_comma:
        return 188;
    case XK_minus:
        return 189;
    case XK_period:
        return 190;
    case XK_slash:
        return 191;
    case XK_grave:
        return 192;
    case XK_bracketleft:
        return 219;
    case XK_backslash:
        return 220;
    case XK_bracketright:
        return 221;
    case XK_apostrophe:
        return 222;
    default:
        return 0;
    }
}

// evdev's key numbers of A to Z, plus X's offset of 8.
constexpr unsigned kLetterKeycodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                          57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};

} // namespace

int classic_key_code(unsigned long sym, unsigned keycode) {
    // Both letter cases give the capital's code: XK_c is 'A' + 2, 'C'.
    if (sym >= XK_a && sym <= XK_z) return 'A' + static_cast<int>(sym - XK_a);
    if (sym >= XK_A && sym <= XK_Z) return 'A' + static_cast<int>(sym - XK_A);
    if (sym >= XK_0 && sym <= XK_9) return '0' + static_cast<int>(sym - XK_0);
    if (sym >= XK_F1 && sym <= XK_F24) return key::F1 + static_cast<int>(sym - XK_F1);
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return 96 + static_cast<int>(sym - XK_KP_0);
    if (const int code = special_key_code(sym)) return code;
    // Last, so that the layout's own symbol wins. On a French layout keycode 58 gives a comma and
    // returned 188 above, not 'M'; on a Russian one keycode 54 gives a Cyrillic letter, matches
    // index 2 here and becomes 'C'.
    for (int i = 0; i < 26; ++i)
        if (kLetterKeycodes[i] == keycode) return 'A' + i;
    return 0;
}

int typed_character(unsigned long sym) {
    // Latin-1 symbols are their code points; others carry theirs above 0x1000000.
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) return static_cast<int>(sym);
    // The upper bound is the last Unicode code point, 0x10FFFF, plus the offset. Symbol 0x100041F,
    // for example, gives 0x41F.
    if (sym >= 0x1000100 && sym <= 0x110FFFF) return static_cast<int>(sym - 0x1000000);
    // Digits arrive here only when Num Lock or Shift selects them; the same key as XK_KP_Home
    // types nothing.
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return '0' + static_cast<int>(sym - XK_KP_0);
    switch (sym) {
    case XK_KP_Space:
        return ' ';
    case XK_KP_Multiply:
        return '*';
    case XK_KP_Add:
        return '+';
    case XK_KP_Subtract:
        return '-';
    case XK_KP_Decimal:
        return '.';
    case XK_KP_Divide:
        return '/';
    case XK_KP_Equal:
        return '=';
    default:
        // Return, Tab, BackSpace and Escape end here too; translate then asks control_character
        // for them.
        return 0;
    }
}

int classic_shift_mask(unsigned state) {
    int mask = 0;
    if (state & ShiftMask) mask |= shiftmask::Shift;
    if (state & ControlMask) mask |= shiftmask::Ctrl;
    // Only Mod1 counts as Alt. A modifier on another bit, as AltGr usually is, leaves the mask
    // alone, so translate still looks up the character it helps to type.
    if (state & Mod1Mask) mask |= shiftmask::Alt;
    return mask;
}

// Takes the result of classic_key_code, not an X symbol. Pressing Ctrl alone arrives with state 0,
// and translate adds 2; on its release the state still has Ctrl, and translate removes it.
int shift_of_key(int classic_code) {
    switch (classic_code) {
    case key::Shift:
        return shiftmask::Shift;
    case key::Control:
        return shiftmask::Ctrl;
    case key::Menu:
        return shiftmask::Alt;
    default:
        return 0;
    }
}

// The results are separate bits, which translate combines in buttons_held_: left and right
// together are 1 | 2 = 3.
int classic_button(unsigned x_button) {
    switch (x_button) {
    case Button1:
        return mouse::Left;
    case Button2:
        return mouse::Middle;
    case Button3:
        return mouse::Right;
    default:
        return 0;
    }
}

// X sends a press and a release for each notch, and translate counts the press alone. It asks here
// before classic_button, which gives 0 for buttons 4 and 5 and would lose the wheel.
int wheel_notches(unsigned x_button) {
    return x_button == Button4 ? 1 : x_button == Button5 ? -1 : 0;
}

} // namespace vx::xlib
