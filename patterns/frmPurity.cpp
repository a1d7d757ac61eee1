#include "patterns/frmPurity.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"

namespace vx {

VX_SCREEN(frmPurity, {.pattern = {.panel = nullptr,
                                  .unload_on_escape = false,
                                  .left_press = LeftPress::HideSelf,
                                  .help_context = 0},
                      .help = topic::kPurityScreens})

frmPurity::frmPurity(Application& app) : PatternScreen(app, "frmPurity") {}

void frmPurity::Form_Load() {
    SetWidth(app().ScreenWidth());
    SetHeight(app().ScreenHeight());
    SetBackColor(RGB(255, 0, 0));
}

// Every activation is paired with one deactivation, so the pointer's show count comes back
// to where it was after each viewing.
void frmPurity::Form_Activate() {
    app().ShowCursor(false);
}

void frmPurity::Form_Deactivate() {
    CloseHelp();
    app().ShowCursor(true);
    app().unload(*this);
}

} // namespace vx
