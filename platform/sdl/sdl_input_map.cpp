/*
 * Maps single keys by range arithmetic first, then a table search, then the physical position;
 * modifiers and held buttons are tested bit by bit. A zero from the key or button lookup makes
 * SdlPlatform::translate drop the event, while a zero mask just means nothing is held.
 */
#include "sdl_input_map.h"

#include "runtime/keys.h"

namespace vx::sdl {

namespace {

// Several symbols may share one code: left and right Shift both become key::Shift, so the side is
// lost.
struct KeyPair {
    SDL_Keycode sym;
    int code;
};

// Keys whose classic code is not their ASCII value.
constexpr KeyPair kKeyTable[] = {
    {SDLK_BACKSPACE, key::Back},
    {SDLK_TAB, key::Tab},
    {SDLK_CLEAR, 12},
    {SDLK_RETURN, key::Return},
    {SDLK_KP_ENTER, key::Return},
    {SDLK_LSHIFT, key::Shift},
    {SDLK_RSHIFT, key::Shift},
    {SDLK_LCTRL, key::Control},
    {SDLK_RCTRL, key::Control},
    {SDLK_LALT, key::Menu},
    {SDLK_RALT, key::Menu},
    {SDLK_MODE, key::Menu},
    {SDLK_PAUSE, key::Pause},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, key::Escape},
    {SDLK_SPACE, key::Space},
    {SDLK_PAGEUP, key::PageUp},
    {SDLK_PAGEDOWN, key::PageDown},
    {SDLK_END, key::End},
    {SDLK_HOME, key::Home},
    {SDLK_LEFT, key::Left},
    {SDLK_UP, key::Up},
    {SDLK_RIGHT, key::Right},
    {SDLK_DOWN, key::Down},
    {SDLK_SELECT, 41},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, key::Insert},
    {SDLK_DELETE, key::Delete},
    {SDLK_HELP, 47},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_SLEEP, 95},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DECIMAL, 110},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_KP_EQUALS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

} // namespace

int classic_key_code(SDL_Keycode sym, SDL_Scancode scancode) {
    // SDL's letter symbols are lowercase ASCII whatever Shift does, so SDLK_c gives 'A' + 2 = 67.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return key::F1 + (sym - SDLK_F1);
    // SDL's F13 does not directly follow its F12, so the upper function keys need a range of their
    // own.
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return key::F12 + 1 + (sym - SDLK_F13);
    // SDL puts keypad 0 after keypad 9, hence its separate line; keypad 5 gives 97 + 4 = 101.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return 97 + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0) return 96;
    // Searched before the position fallback: on a French layout the key at M's position types a
    // comma and must give 188, not 'M'.
    for (const KeyPair& k : kKeyTable)
        if (k.sym == sym) return k.code;
    // A non-Latin layout: the letter keys still have their classic codes by position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    return 0;
}

// Each KMOD mask used here covers the left and right key; lock keys are ignored.
int classic_shift_mask(Uint16 mod) {
    int mask = 0;
    if (mod & KMOD_SHIFT) mask |= shiftmask::Shift;
    if (mod & KMOD_CTRL) mask |= shiftmask::Ctrl;
    if (mod & KMOD_ALT) mask |= shiftmask::Alt;
    return mask;
}

// SDL numbers middle 2 and right 3, so the number cannot pass through unchanged. The caller sets
// and clears the result as a bit in buttons_held_.
int classic_button(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return mouse::Left;
    case SDL_BUTTON_RIGHT:
        return mouse::Right;
    case SDL_BUTTON_MIDDLE:
        return mouse::Middle;
    default:
        return 0;
    }
}

// Must use the same bits as classic_button, because mouse motion overwrites buttons_held_ with
// this mask. Left and middle together give 1 | 4 = 5.
int classic_buttons_held(Uint32 sdl_state) {
    int mask = 0;
    if (sdl_state & SDL_BUTTON_LMASK) mask |= mouse::Left;
    if (sdl_state & SDL_BUTTON_RMASK) mask |= mouse::Right;
    if (sdl_state & SDL_BUTTON_MMASK) mask |= mouse::Middle;
    return mask;
}

} // namespace vx::sdl
