/*
 * Draws a crosshatch, with circles on request, from the current pen colour, pen width and tick
 * box. The colour and width handlers change one pen property and then call DrawGrid, which
 * Form_Paint also uses, so a repaint gives the same picture as the last click.
 */
#include "patterns/frmGeometry.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"

namespace vx {

namespace {
constexpr Colour kOptionColours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                     RGB(0, 0, 255)};
}

VX_SCREEN(frmGeometry, {.toolbar = 0,
                        .button = {.slot = 10,
                                   .caption = "Geometry  ",
                                   .miniature = "mini_geometry",
                                   .status = " Set Display Position",
                                   .active_fill = "&H00C0C0C0&"},
                        .pattern = {.panel = "fraCol",
                                    .unload_on_escape = true,
                                    .left_press = LeftPress::ShowMain,
                                    .help_context = topic::kGeometryGrid}})

frmGeometry::frmGeometry(Application& app)
    : PatternScreen(app, "frmGeometry"), fraCol(ctl<MultiButton>("fraCol")),
      chkCircle(ctl<MultiButton>("chkCircle")) {
    on_click("optColour", &frmGeometry::optColour_Click);
    on_click("optLineWidth", &frmGeometry::optLineWidth_Click);
    // The tick box needs no handler of its own, since DrawGrid reads its value on every call.
    on_click("chkCircle", &frmGeometry::DrawGrid);
}

void frmGeometry::Form_Activate() {
    centre_in_scale(fraCol);
    fraCol.SetVisible(true);
    // Each activation starts again in white, whatever colour was picked before.
    SetForeColor(RGB(255, 255, 255));
}

void frmGeometry::Form_Paint() {
    DrawGrid();
}

void frmGeometry::optColour_Click(int Index) {
    if (Index >= 0 && Index < 4) SetForeColor(kOptionColours[Index]);
    DrawGrid();
}

void frmGeometry::optLineWidth_Click(int Index) {
    // Index 0 gives a pen width of 1, index 1 a width of 2.
    SetDrawWidth(Index + 1);
    DrawGrid();
}

void frmGeometry::DrawGrid() {
    // The extra unit each way keeps the last lines, at 800 and 600, inside the scale.
    SetScaleWidth(801);
    SetScaleHeight(601);
    SetBackColor(RGB(0, 0, 0));
    Cls();
    // Steps of 40 give 21 vertical lines from 0 to 800 and 16 horizontal ones from 0 to 600.
    for (mColumn = 0; mColumn <= 800; mColumn += 40) Line(mColumn, 600, mColumn, 0);
    for (mRow = 0; mRow <= 600; mRow += 40) Line(0, mRow, 800, mRow);
    if (chkCircle.Value()) {
        Circle(400, 300, 400);
        // Around a centre at height 300, a radius of 299 stops one unit short of the top and
        // bottom lines, at 1 and 599.
        Circle(400, 300, 299);
        Circle(400, 300, 199);
    }
}

} // namespace vx
