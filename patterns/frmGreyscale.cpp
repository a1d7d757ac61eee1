#include "patterns/frmGreyscale.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "runtime/rounding.h"

#include <vector>

namespace vx {

VX_SCREEN(frmGreyscale, {.toolbar = 7,
                         .button = {.slot = 90,
                                    .caption = "Greyscale  ",
                                    .miniature = "mini_greyscale",
                                    .status = " White to Black No-Colour Test "},
                         .pattern = {.panel = "fraCol",
                                     .unload_on_escape = false,
                                     .left_press = LeftPress::ShowMain,
                                     .help_context = topic::kGreyscale},
                         .help = topic::kGreyscale})

// 256 * k / 7 for k = 6 down to 1, as two-decimal constants, rounded to whole levels.
const std::array<int16_t, 8>& frmGreyscale::StepLevels() {
    // The constants round to 219, 183, 146, 110, 73 and 37. The ends are written as 255 and 0
    // directly, since the formula would give 256 for k = 7, one more than a colour component
    // holds. The array is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::array<int16_t, 8> levels{
        255, CInt(219.43), CInt(182.86), CInt(146.29), CInt(109.71), CInt(73.14), CInt(36.57), 0};
    return levels;
}

frmGreyscale::frmGreyscale(Application& app)
    : PatternScreen(app, "frmGreyscale"), fraCol(ctl<MultiButton>("fraCol")) {
    on_click("optColour", &frmGreyscale::optColour_Click);
}

void frmGreyscale::Form_Activate() {
    centre_in_scale(fraCol);
    fraCol.SetVisible(true);
    DrawGreySteps();
}

// The steps cover the whole surface: the clear before them keeps its effects but not its fill,
// which they would overwrite.
void frmGreyscale::optColour_Click(int Index) {
    if (Index >= 0 && Index <= 3)
        clear_without_fill();
    else
        Cls();
    switch (Index) {
    case 0:
        DrawGreySteps();
        break;
    case 1:
        DrawRedSteps();
        break;
    case 2:
        DrawGreenSteps();
        break;
    case 3:
        DrawBlueSteps();
        break;
    default:
        break;
    }
}

void frmGreyscale::DrawGreySteps() {
    DrawSteps(true, true, true);
}
void frmGreyscale::DrawRedSteps() {
    DrawSteps(true, false, false);
}
void frmGreyscale::DrawGreenSteps() {
    DrawSteps(false, true, false);
}
void frmGreyscale::DrawBlueSteps() {
    DrawSteps(false, false, true);
}

// Each box paints over the shared edge of the one before; the last reaches the right edge.
// The boxes go to the surface together, row by row.
void frmGreyscale::DrawSteps(bool red, bool green, bool blue) {
    SetScaleWidth(80);
    SetScaleHeight(80);
    std::vector<LineSpec> boxes;
    for (int k = 0; k < 8; ++k) {
        const unsigned level = static_cast<unsigned>(StepLevels()[static_cast<size_t>(k)]);
        boxes.push_back({10.0 * k, 0, 10.0 * k + 10, 80,
                         RGB(red ? level : 0, green ? level : 0, blue ? level : 0),
                         LineKind::BoxFill});
    }
    draw_lines(boxes);
}

} // namespace vx
