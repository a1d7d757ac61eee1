#include "display/frmChangeResolution.h"

#include "app/ContextIDs.h"
#include "app/basExit.h"
#include "app/desktop_tools.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "display/basScreen.h"
#include "runtime/application.h"

namespace vx {

VX_SCREEN(frmChangeResolution, {.help = topic::kVideoCardModes})

frmChangeResolution::frmChangeResolution(Application& app)
    : Form(app, "frmChangeResolution"), fraOuter(ctl<Frame>("fraOuter")),
      List1(ctl<ListBox>("List1")), lblModes(ctl<Label>("lblModes")),
      cmdCancel(ctl<MultiButton>("cmdCancel")), cmdHelp(ctl<MultiButton>("cmdHelp")),
      cmdWinProp(ctl<MultiButton>("cmdWinProp")) {
    HelpContextID = require_screen(Name()).info.help;
    List1.MouseDown = [this](int b, int s, float x, float y) { List1_MouseDown(b, s, x, y); };
    List1.MouseMove = [this](int b, int s, float x, float y) { List1_MouseMove(b, s, x, y); };
    on_click("cmdCancel", &frmChangeResolution::cmdCancel_Click);
    on_click("cmdHelp", &frmChangeResolution::cmdHelp_Click);
    on_click("cmdWinProp", &frmChangeResolution::cmdWinProp_Click);
}

void frmChangeResolution::Form_Load() {
    centre_in_scale(fraOuter);
    FillModeList(List1);
    lblModes.SetCaption("Total Number of Video Card Modes =  " + std::to_string(List1.ListCount()));
}

// Only this screen takes input while it is shown.
void frmChangeResolution::Form_Activate() {
    DisableLoadedMain(app());
}

void frmChangeResolution::Form_Unload(int&) {
    CloseHelp();
}

// The list shows the modes; it cannot be used to pick one.
void frmChangeResolution::List1_MouseDown(int, int, float, float) {
    List1.SetListIndex(-1);
}

// A list selects the line under the pointer while the button is held; a press that started
// anywhere in it must still leave no line selected.
void frmChangeResolution::List1_MouseMove(int Button, int, float, float) {
    if (Button & mouse::Left) List1.SetListIndex(-1);
}

void frmChangeResolution::cmdCancel_Click() {
    Application& a = app();
    a.unload(*this);
    RestoreMain(a);
}

void frmChangeResolution::cmdHelp_Click() {
    ShowHelp(topic::kVideoCardModes);
}

// The desktop's display settings, then the end: the patterns must be drawn afresh at a new
// resolution. The program ends whether or not the settings could be started.
void frmChangeResolution::cmdWinProp_Click() {
    StartDesktopTool(app().platform(), DesktopTool::DisplaySettings);
    ExitProgram();
}

} // namespace vx
