#include "app/PatternScreen.h"

#include "app/ContextIDs.h"
#include "app/frmMain.h"
#include "app/modPS.h"
#include "runtime/application.h"

namespace vx {

PatternScreen::PatternScreen(Application& app, std::string name, PatternRules rules)
    : Form(app, std::move(name)), rules_(rules) {
    load_layout(rules_.layout);
    if (Control* c = find_control("cmdClear")) c->Click = [this] { cmdClear_Click(); };
    if (Control* c = find_control("cmdHelp")) c->Click = [this] { cmdHelp_Click(); };
}

Control* PatternScreen::panel() const {
    return rules_.panel ? find_control(rules_.panel) : nullptr;
}

void PatternScreen::Form_KeyDown(int& KeyCode, int) {
    const bool unload = rules_.unload_on_escape;
    PatternKeyDown(KeyCode, panel(), unload);
    if (!rules_.panel && loaded() && (KeyCode == key::Escape || KeyCode == key::Space)) Hide();
}

void PatternScreen::Form_MouseDown(int Button, int, float, float) {
    if (Button != mouse::Left) return;
    switch (rules_.left_press) {
    case PatternRules::LeftPress::ShowMain:
        app().form<frmMain>().Show();
        break;
    case PatternRules::LeftPress::Unload:
        app().unload(*this);
        break;
    case PatternRules::LeftPress::HideSelf:
        Hide();
        break;
    }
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
