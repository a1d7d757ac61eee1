/*
 * Draws a mesh whose spacing comes from the caption of the checked optSpace button. Activation and
 * both click handlers end in DrawMoire, which reads that button, clears the surface and draws in
 * the current colour. The captions are therefore working data: changing their leading number
 * changes the pattern.
 */
#include "patterns/frmMoire.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "patterns/line_grating.h"
#include "patterns/panel_options.h"
#include "runtime/rounding.h"

namespace vx {

VX_SCREEN(frmMoire, {.toolbar = 11,
                     .button = {.slot = 60,
                                .caption = "Moiré  ",
                                .miniature = "mini_moire",
                                .status = " Check Screen for Patterning "},
                     .pattern = {.panel = "fraRes",
                                 .unload_on_escape = true,
                                 .left_press = LeftPress::Unload,
                                 .help_context = topic::kMoire},
                     .help = topic::kMoire})

frmMoire::frmMoire(Application& app)
    : PatternScreen(app, "frmMoire"), fraRes(ctl<MultiButton>("fraRes")) {
    on_click("optColour", &frmMoire::optColour_Click);
    on_click("optSpace", &frmMoire::optSpace_Click);
}

void frmMoire::Form_Activate() {
    DrawMoire();
    centre_in_scale(fraRes);
    fraRes.SetVisible(true);
}

void frmMoire::optColour_Click(int Index) {
    Cls();
    // An index without a colour leaves the current one in place.
    if (const auto c = option_colour(Index)) SetForeColor(*c);
    DrawMoire();
}

// The index is not needed, because DrawMoire looks up the checked button itself.
void frmMoire::optSpace_Click(int) {
    DrawMoire();
}

void frmMoire::DrawMoire() {
    // "1 Pixel" .. "3 Pixels": the gap in the caption, one more from line to line.
    if (const auto i = first_checked(*this, "optSpace"))
        mPeriod = CInt(leading_number(option_caption(*this, "optSpace", *i), 1) + 1);
    // A new mesh does not cover the lines of one with another spacing, so the old one must go
    // first. With no button checked, mPeriod keeps its last value, 4 at the start.
    Cls();
    DrawLineMesh(*this, mPeriod);
}

} // namespace vx
