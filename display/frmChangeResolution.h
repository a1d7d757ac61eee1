#pragma once
// The video card modes screen: every display mode the video card offers, the one in use
// highlighted, their count and a warning about changing modes. For information only: its
// one way to a change is a button that opens the desktop's display settings and ends the
// program, since the patterns must be drawn afresh at a new resolution.
#include "runtime/controls/frame.h"
#include "runtime/controls/label.h"
#include "runtime/controls/list_box.h"
#include "runtime/form.h"
#include "widgets/MultiButton.h"

namespace vx {

class frmChangeResolution : public Form {
public:
    explicit frmChangeResolution(Application& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    Frame& fraOuter;
    ListBox& List1;
    Label& lblModes;
    MultiButton& cmdCancel;
    MultiButton& cmdHelp;
    MultiButton& cmdWinProp;

private:
    void List1_MouseDown(int Button, int Shift, float X, float Y);
    void List1_MouseMove(int Button, int Shift, float X, float Y);
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdWinProp_Click();
};

} // namespace vx
