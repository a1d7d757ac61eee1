#include "app/frmMain.h"

#include "app/basBlueGrad.h"

namespace vx {

frmMain::frmMain(Application& app) : Form(app, "frmMain") {
    load_layout("frmMain");
}

void frmMain::Form_Load() {
    FillBlueGradient(*this, 2000);
}

} // namespace vx
