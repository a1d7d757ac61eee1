// The tools sub-menu's "About" entry.
#include "about/frmAbout.h"
#include "app/frmMain.h"
#include "runtime/application.h"

namespace vx {

void frmMain::ConnectAbout() {
    ctl<MultiButton>("tool", 14).Click = [this] { toolAbout_Click(); };
}

void frmMain::toolAbout_Click() {
    WAVStop();
    app().form<frmAbout>().Show();
    frHelp.SetVisible(false);
    frSound.SetVisible(false);
    UncheckSoundTests();
}

} // namespace vx
