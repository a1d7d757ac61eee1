// The pattern screens' shared keys: the panel toggle, Escape and Space, F2 to F9.
#include "app/modPS.h"

#include "app/screen_table.h"
#include "runtime/application.h"
#include "runtime/form.h"
#include "runtime/keys.h"

#include <charconv>

namespace vx {

namespace {
int16_t tag_number(const Form* screen) {
    if (!screen || screen->Tag.empty()) return 0;
    int value = 0;
    auto [p, ec] =
        std::from_chars(screen->Tag.data(), screen->Tag.data() + screen->Tag.size(), value);
    // Every tag is a fixed numeric text; anything else counts as no tag.
    if (ec != std::errc() || p != screen->Tag.data() + screen->Tag.size()) return 0;
    return static_cast<int16_t>(value);
}
} // namespace

void PatternKeyDown(int& KeyCode, Control* panel, const bool& unload) {
    Form* screen = nullptr;
    if (panel) {
        if (KeyCode == key::Shift) {
            panel->SetVisible(!panel->Visible());
            KeyCode = 0;
            return;
        }
        screen = panel->form();
    }
    const int16_t tag = tag_number(screen);
    if ((KeyCode == key::Space || KeyCode == key::Escape) && screen) {
        if (unload)
            screen->app().unload(*screen);
        else
            screen->Hide();
        screen = nullptr;
    }
    for (int code = key::F2; code <= key::F9; ++code)
        if (KeyCode == code && tag != code) ShowScreenWithTag(code);
}

void ShowScreenWithTag(int tag) {
    const ScreenRow* row = find_screen_by_tag(tag);
    if (!row) return;
    Form& screen = row->load(Application::current());
    if (tag == key::F9) screen.SetBackColor(RGB(255, 0, 0));
    screen.Show();
}

} // namespace vx
