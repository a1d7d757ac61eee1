/*
 * Passes the screens' requests on to frmMain, loading it on demand except in DisableLoadedMain,
 * where a null from loaded_form means there is nothing to disable.
 */
#include "app/main_window.h"

#include "app/frmMain.h"
#include "runtime/application.h"

namespace vx {

void ShowMain(Application& app) {
    app.form<frmMain>().Show();
}

void EnableMain(Application& app, bool enabled) {
    app.form<frmMain>().SetEnabled(enabled);
}

void DisableLoadedMain(Application& app) {
    if (frmMain* main = app.loaded_form<frmMain>()) main->SetEnabled(false);
}

void RestoreMain(Application& app) {
    frmMain& main = app.form<frmMain>();
    main.Show();
    main.SetEnabled(true);
    main.SetWindowState(WindowState::Maximized);
}

} // namespace vx
