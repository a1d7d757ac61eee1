#include "app/basMain.h"

#include "app/basExit.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "runtime/application.h"

namespace vx {

void Main() {
    Application& app = Application::current();
    // The lock lives as long as this process, so it is taken before anything shows.
    app.PrevInstance = !app.platform().acquire_single_instance("vexilune");
    app.on_quit_request = ExitProgram;
    app.form<frmMain>();
    frmSplash& splash = app.form<frmSplash>();
    splash.Show();
    // Its activation has normally handed over to the main window (or ended a second copy)
    // by now; a splash still up is painted at once.
    if (!app.ended() && app.is_loaded<frmSplash>()) splash.Refresh();
}

} // namespace vx
