#pragma once
// What every pattern screen shares: the protocol's keys, the left press, the loss of
// activation that closes help and unloads the screen, and the panel's Clear and Help
// buttons. Each screen passes its row of rules and adds only its drawing and options.
#include "runtime/form.h"

namespace vx {

struct PatternRules {
    // The window layout the screen is built from.
    const char* layout = nullptr;
    // The options panel given to the key protocol (Shift toggles it), or null for none.
    const char* panel = nullptr;
    // Escape and Space unload the screen (true) or hide it (false).
    bool unload_on_escape = false;
    enum class LeftPress { ShowMain, Unload, HideSelf };
    LeftPress left_press = LeftPress::ShowMain;
    // The context the panel's Help button opens; 0 when the screen has no Help button.
    int help_context = 0;
};

class PatternScreen : public Form {
public:
    // Builds the screen from its layout, so that a screen's members may refer to its controls.
    PatternScreen(Application& app, std::string name, PatternRules rules);

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;
    void Form_Deactivate() override;

    // The panel named by the rules (null when it has none).
    Control* panel() const;

protected:
    virtual void cmdClear_Click();
    virtual void cmdHelp_Click();
    const PatternRules& rules() const { return rules_; }

private:
    PatternRules rules_;
};

} // namespace vx
