#pragma once
// The regulation test: a fixed white border round the screen and a large box inside it that
// flashes between white and black at the chosen speed, for watching the picture's size and
// brightness hold steady while the load on the monitor's supply jumps.
#include "app/PatternScreen.h"
#include "runtime/controls/label.h"
#include "runtime/timer.h"
#include "widgets/MultiButton.h"

namespace vx {

class frmReg : public PatternScreen {
public:
    explicit frmReg(Application& app);

    void Form_Activate() override;
    void Form_Paint() override;

    Label& lblWhite;
    Timer& tmrFlash;
    MultiButton& frHelp;
    MultiButton& cmdHelp;
    MultiButton& cmdRestart;

protected:
    void cmdHelp_Click() override;

private:
    void optSpeed_Click(int Index);
    void tmrFlash_Timer();
    void cmdRestart_Click();
    void lblWhite_MouseDown(int Button, int Shift, float X, float Y);
};

} // namespace vx
