/*
 * Both option arrays share one handler that ignores which button was clicked. Each redraw looks up
 * the checked buttons again, clears the screen and draws one grating. On activation the grating is
 * drawn before the panel is centred and shown.
 */
#include "patterns/frmResolutionLines.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "patterns/line_grating.h"
#include "patterns/panel_options.h"
#include "runtime/rounding.h"

namespace vx {

VX_SCREEN(frmResolutionLines,
          {.toolbar = 4,
           .button = {.slot = 50,
                      .caption = "Resolution  ",
                      .miniature = "mini_resolution",
                      .status = " Screen Resolution. Choose Horizontal or Vertical"},
           .pattern = {.panel = "fraRes",
                       .unload_on_escape = true,
                       .left_press = LeftPress::Unload,
                       .help_context = topic::kResolutionLines},
           .help = topic::kResolutionLines})

frmResolutionLines::frmResolutionLines(Application& app)
    : PatternScreen(app, "frmResolutionLines"), fraRes(ctl<MultiButton>("fraRes")) {
    on_click("optType", &frmResolutionLines::option_Click);
    on_click("optSpace", &frmResolutionLines::option_Click);
}

void frmResolutionLines::Form_Activate() {
    DrawLines();
    centre_in_scale(fraRes);
    fraRes.SetVisible(true);
}

void frmResolutionLines::option_Click(int) {
    DrawLines();
}

void frmResolutionLines::DrawLines() {
    // With nothing checked the last value stays, at first vertical lines every 5 pixels.
    if (const auto i = first_checked(*this, "optType")) mDirection = static_cast<int16_t>(*i);
    // "1 Pixel" .. "4 Pixels": the gap in the caption, one more from line to line.
    if (const auto i = first_checked(*this, "optSpace"))
        mPeriod = CInt(leading_number(option_caption(*this, "optSpace", *i), 2) + 1);
    // Vertical lines are made by copying the top rows downwards, so remains of a horizontal
    // grating would be copied too.
    Cls();
    if (mDirection == 0)
        DrawVerticalLines(*this, mPeriod);
    else if (mDirection == 1)
        DrawHorizontalLines(*this, mPeriod);
}

} // namespace vx
