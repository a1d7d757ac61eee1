/*
 * Checks the pure functions that turn SDL's key, modifier and mouse button values into the classic
 * codes the rest of the program uses. Keys go through two steps: classic_key_code gives a code
 * from the keycode and the scancode, and control_character gives the character that such a code
 * types under a shift mask. Zero stands for "nothing" throughout: no code, no character, no
 * modifier or no button. No window or event queue is needed, since each expectation is a plain
 * call with constants.
 */
#include "platform/sdl/sdl_input_map.h"
#include "runtime/keys.h"

#include <gtest/gtest.h>

namespace vx::sdl::input_map {
namespace {

TEST(KeyMapping, KeysTheScreensHandleGetTheirClassicCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        int code;
    };
    // Function keys count up from F1, so F13 is 112 + 12 = 124. Left and right Shift share code
    // 16, and both Enter keys share 13. Letters give their capital: SDLK_a is 97 but the code is
    // 65. Keypad digits have codes of their own, 96 to 105, apart from the digits of the main row.
    const Case cases[] = {
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F2, SDL_SCANCODE_F2, 113},
        {SDLK_F9, SDL_SCANCODE_F9, 120},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_F13, SDL_SCANCODE_F13, 124},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classic_key_code(c.sym, c.scan), c.code) << SDL_GetKeyName(c.sym);
}

TEST(KeyMapping, LettersFollowTheLayoutAndFallBackToTheirPosition) {
    // On a French keyboard the key in the US "Q" place types "a": the code follows the
    // layout, as it does on Windows.
    EXPECT_EQ(classic_key_code(SDLK_a, SDL_SCANCODE_Q), 'A');
    // A Cyrillic layout gives no Latin letter: the position decides.
    EXPECT_EQ(classic_key_code(0x0444 /* ф */, SDL_SCANCODE_A), 'A');
    // Keys with no classic code are dropped.
    EXPECT_EQ(classic_key_code(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), 0);
    // With neither a symbol nor a position to go by, the answer is still 0 and not an arbitrary
    // code.
    EXPECT_EQ(classic_key_code(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
}

TEST(KeyMapping, ControlKeysTypeTheirControlCharacters) {
    EXPECT_EQ(control_character(key::Return, 0), 13);
    EXPECT_EQ(control_character(key::Escape, 0), 27);
    EXPECT_EQ(control_character(key::Back, 0), 8);
    // Shift does not change what Tab types.
    EXPECT_EQ(control_character(key::Tab, shiftmask::Shift), 9);
    // Ctrl with a letter types the letter's place in the alphabet: 'C' is 67, and 67 - 64 = 3.
    EXPECT_EQ(control_character('C', shiftmask::Ctrl), 3);
    // Without Ctrl a letter types no control character, so the answer is 0.
    EXPECT_EQ(control_character('C', shiftmask::Shift), 0);
    // Ctrl makes control characters from letters, not from function keys.
    EXPECT_EQ(control_character(key::F2, shiftmask::Ctrl), 0);
}

TEST(ModifierMapping, EachModifierSetsItsBitWhicheverSideIsHeld) {
    EXPECT_EQ(classic_shift_mask(KMOD_NONE), 0);
    EXPECT_EQ(classic_shift_mask(KMOD_LSHIFT), shiftmask::Shift);
    EXPECT_EQ(classic_shift_mask(KMOD_RSHIFT), shiftmask::Shift);
    EXPECT_EQ(classic_shift_mask(KMOD_RCTRL), shiftmask::Ctrl);
    EXPECT_EQ(classic_shift_mask(KMOD_LALT), shiftmask::Alt);
    // Sides are mixed on purpose: one left and two right modifiers still fill the same three bits,
    // 7 in all.
    EXPECT_EQ(classic_shift_mask(KMOD_LSHIFT | KMOD_RCTRL | KMOD_RALT), 7);
    // Lock keys are not modifiers for the screens.
    EXPECT_EQ(classic_shift_mask(KMOD_NUM | KMOD_CAPS), 0);
}

// SDL numbers the middle button 2 and the right one 3, while the classic numbers are 2 for right
// and 4 for middle, so SDL's values cannot be passed through. The held masks differ in the same
// way: in SDL's mask bit 2 is the middle button and bit 4 the right.
TEST(ButtonMapping, RightIsTwoAndMiddleIsFour) {
    EXPECT_EQ(classic_button(SDL_BUTTON_LEFT), mouse::Left);
    EXPECT_EQ(classic_button(SDL_BUTTON_RIGHT), mouse::Right);
    EXPECT_EQ(classic_button(SDL_BUTTON_MIDDLE), mouse::Middle);
    EXPECT_EQ(classic_button(SDL_BUTTON_X1), 0);
    EXPECT_EQ(classic_buttons_held(0), 0);
    EXPECT_EQ(classic_buttons_held(SDL_BUTTON_RMASK), mouse::Right);
    // Left 1 and middle 4 add up to 5.
    EXPECT_EQ(classic_buttons_held(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK), 5);
    // An extra button held at the same time must not hide or alter the left one.
    EXPECT_EQ(classic_buttons_held(SDL_BUTTON_X1MASK | SDL_BUTTON_LMASK), mouse::Left);
}

} // namespace
} // namespace vx::sdl::input_map
