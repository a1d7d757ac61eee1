#include "patterns/frmVexilune.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"

namespace vx {

VX_SCREEN(frmVexilune, {.toolbar = 9,
                        .button = {.slot = 110,
                                   .caption = "Vexilune  ",
                                   .miniature = "mini_chart",
                                   .status = " General Purpose Vexilune "},
                        .pattern = {.panel = nullptr,
                                    .unload_on_escape = false,
                                    .left_press = LeftPress::ShowMain,
                                    .help_context = topic::kTestChart},
                        .help = topic::kTestChart})

// Everything is in the layout: the chart is the window's Picture, kept in its persistent
// image, so the screen has no drawing of its own.
frmVexilune::frmVexilune(Application& app) : PatternScreen(app, "frmVexilune") {}

} // namespace vx
