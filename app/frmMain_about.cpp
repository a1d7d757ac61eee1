// The tools sub-menu's "About" entry.
#include "app/frmMain.h"
#include "app/screen_table.h"
#include "runtime/application.h"

namespace vx {

void frmMain::ConnectAbout() {
    // The lambda holds this window's pointer, so the button must not raise Click after the window
    // is gone.
    ctl<MultiButton>("tool", 14).Click = [this] { toolAbout_Click(); };
}

void frmMain::toolAbout_Click() {
    WAVStop();
    load_screen(app(), "frmAbout").Show();
    frHelp.SetVisible(false);
    frSound.SetVisible(false);
    // WAVStop ends the sound but leaves Tone or Music looking checked.
    UncheckSoundTests();
}

} // namespace vx
