#pragma once
// What every pattern screen shares: the protocol's keys, the left press, the loss of
// activation that closes help and unloads the screen, and the panel's Clear and Help
// buttons. Each screen passes its row of rules and adds only its drawing and options.
#include "app/pattern_rules.h"
#include "runtime/form.h"

namespace vx {

class PatternScreen : public Form {
public:
    // Takes its rules from the screen table's row of that name.
    PatternScreen(Application& app, std::string name);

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
