#include "app/basMain.h"

#include "app/PatternScreen.h"
#include "app/basExit.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "runtime/application.h"

namespace vx {

namespace {

// The main window goes under the screen in the same event, so the screen is the first
// frame the engineer sees and every way out of it lands on the main window.
void OpenStartScreen(Application& app, const StartScreen& start,
                     const std::function<void(Application&)>& open) {
    ShowMain(app);
    if (open) {
        open(app);
        return;
    }
    open_screen(app, *start.row);
    if (start.panel) return;
    if (auto* screen = dynamic_cast<PatternScreen*>(start.row->loaded(app)))
        if (Control* panel = screen->panel()) panel->SetVisible(false);
}

} // namespace

void Main(const StartScreen& start, const std::function<void(Application&)>& open) {
    Application& app = Application::current();
    // The lock lives as long as this process, so it is taken before anything shows.
    app.PrevInstance = !app.platform().acquire_single_instance(kInstanceName);
    app.on_quit_request = ExitProgram;
    if ((start.row || open) && !app.PrevInstance) {
        app.form<frmMain>();
        OpenStartScreen(app, start, open);
        return;
    }
    // The splash is on the screen before the main window loads, whose images are frames of
    // fresh memory (tens of milliseconds at 4K). Its Activate still follows the main
    // window's Load, so the start-up behind it keeps its order.
    frmSplash& splash = app.form<frmSplash>();
    splash.ShowNoActivate();
    app.form<frmMain>();
    splash.Show();
    // Its activation has normally handed over to the main window (or ended a second copy)
    // by now; a splash still up is painted at once.
    if (!app.ended() && app.is_loaded<frmSplash>()) splash.Refresh();
}

} // namespace vx
