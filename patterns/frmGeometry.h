#pragma once
// The geometry grid: a 20 by 15 crosshatch in an 801 by 601 scale over the whole screen, with
// three optional concentric circles, for size, position, linearity and geometry.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

namespace vx {

class frmGeometry : public PatternScreen {
public:
    explicit frmGeometry(Application& app);

    void Form_Activate() override;
    void Form_Paint() override;
    void DrawGrid();

    MultiButton& fraCol;
    MultiButton& chkCircle;

private:
    void optColour_Click(int Index);
    void optLineWidth_Click(int Index);
    int16_t mColumn = 0;
    int16_t mRow = 0;
};

} // namespace vx
