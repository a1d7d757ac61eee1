#include "app/frmMain.h"

#include "app/basBlueGrad.h"
#include "app/modPS.h"

namespace vx {

frmMain::frmMain(Application& app) : Form(app, "frmMain") {
    load_layout("frmMain");
}

void frmMain::Form_Load() {
    FillBlueGradient(*this, 2000);
}

// Of the pattern keys only F2 to F9 act here: no panel, and Escape or Space never hide the hub.
void frmMain::Form_KeyDown(int& KeyCode, int) {
    const bool unload = false;
    PatternKeyDown(KeyCode, nullptr, unload);
}

} // namespace vx
