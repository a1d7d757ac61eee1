/*
 * Applies one row of the screen table to the events of a pattern form. The constructor copies the
 * row's rules and wires the Clear and Help buttons where the form has them. The key, mouse and
 * click handlers then read those rules to hide the form, unload it or show the main window.
 */
#include "app/PatternScreen.h"

#include "app/ContextIDs.h"
#include "app/main_window.h"
#include "app/modPS.h"
#include "app/screen_table.h"
#include "runtime/application.h"

namespace vx {

PatternScreen::PatternScreen(Application& app, std::string name)
    : Form(app, name), rules_(require_screen(Name()).info.pattern) {
    HelpContextID = require_screen(Name()).info.help;
    if (Control* c = find_control("cmdClear")) c->Click = [this] { cmdClear_Click(); };
    if (Control* c = find_control("cmdHelp")) c->Click = [this] { cmdHelp_Click(); };
}

Control* PatternScreen::panel() const {
    return rules_.panel ? find_control(rules_.panel) : nullptr;
}

void PatternScreen::Form_KeyDown(int& KeyCode, int) {
    const bool unload = rules_.unload_on_escape;
    PatternKeyDown(KeyCode, panel(), unload);
    // Asked after PatternKeyDown, which was given the unload flag: Hide runs on a form that is
    // still loaded.
    if (!rules_.panel && loaded() && (KeyCode == key::Escape || KeyCode == key::Space)) Hide();
}

void PatternScreen::Form_MouseDown(int Button, int, float, float) {
    if (Button != mouse::Left) return;
    switch (rules_.left_press) {
    case LeftPress::ShowMain:
        ShowMain(app());
        break;
    case LeftPress::Unload:
        app().unload(*this);
        break;
    case LeftPress::HideSelf:
        Hide();
        break;
    case LeftPress::ClickHides:
        break;
    }
}

void PatternScreen::Form_Click() {
    // Form_MouseDown leaves ClickHides alone, so the form hides here, once the click event comes.
    if (rules_.left_press == LeftPress::ClickHides) Hide();
}

// Another window of the program became active: leave no help open and start afresh next time.
void PatternScreen::Form_Deactivate() {
    CloseHelp();
    app().unload(*this);
}

void PatternScreen::cmdClear_Click() {
    if (Control* p = panel()) p->SetVisible(false);
}

void PatternScreen::cmdHelp_Click() {
    ShowHelp(rules_.help_context);
}

} // namespace vx
