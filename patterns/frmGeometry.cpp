#include "patterns/frmGeometry.h"

namespace vx {

namespace {
constexpr Colour kOptionColours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                     RGB(0, 0, 255)};
}

frmGeometry::frmGeometry(Application& app)
    : PatternScreen(app, "frmGeometry",
                    {.layout = "frmGeometry",
                     .panel = "fraCol",
                     .unload_on_escape = true,
                     .help_context = 1840}),
      fraCol(ctl<MultiButton>("fraCol")), chkCircle(ctl<MultiButton>("chkCircle")) {
    for (int i = 0; i < 4; ++i)
        ctl<MultiButton>("optColour", i).Click = [this, i] { optColour_Click(i); };
    for (int i = 0; i < 3; ++i)
        ctl<MultiButton>("optLineWidth", i).Click = [this, i] { optLineWidth_Click(i); };
    chkCircle.Click = [this] { DrawGrid(); };
}

void frmGeometry::Form_Activate() {
    fraCol.SetLeft((static_cast<float>(ScaleWidth()) - static_cast<float>(fraCol.Width())) / 2);
    fraCol.SetTop((static_cast<float>(ScaleHeight()) - static_cast<float>(fraCol.Height())) / 2);
    fraCol.SetVisible(true);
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
    SetDrawWidth(Index + 1);
    DrawGrid();
}

void frmGeometry::DrawGrid() {
    SetScaleWidth(801);
    SetScaleHeight(601);
    SetBackColor(RGB(0, 0, 0));
    Cls();
    for (mColumn = 0; mColumn <= 800; mColumn += 40) Line(mColumn, 600, mColumn, 0);
    for (mRow = 0; mRow <= 600; mRow += 40) Line(0, mRow, 800, mRow);
    if (chkCircle.Value()) {
        Circle(400, 300, 400);
        Circle(400, 300, 299);
        Circle(400, 300, 199);
    }
}

} // namespace vx
