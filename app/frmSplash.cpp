/*
 * Refuses a second copy with a message and a beep, or fills the progress bar, unloads the splash
 * and opens the main window with the welcome help topic.
 */
#include "app/frmSplash.h"

#include "app/ContextIDs.h"
#include "app/basBlueGrad.h"
#include "app/frmMain.h"
#include "runtime/application.h"

namespace vx {

namespace {
constexpr int16_t kProgressSteps = 500;
} // namespace

frmSplash::frmSplash(Application& app)
    : Form(app, "frmSplash"), picLoad(ctl<PictureBox>("picLoad")) {}

void frmSplash::Form_Activate() {
    Application& a = app();
    if (a.PrevInstance) {
        // The copy already running is left alone, taskbar and all.
        a.MsgBox("Vexilune is already running !", mb::Critical, "Critical Error");
        a.Beep();
        a.End(0);
        return;
    }
    // Runs before the unload because picLoad belongs to this form.
    FillGreenProgress(picLoad, kProgressSteps);
    a.unload(*this);
    a.form<frmMain>().Show();
    ShowHelp(topic::kWelcome);
}

} // namespace vx
