#pragma once
// The distortion circles: four sets of concentric rings near the corners, a ring and a cross
// at the centre and short ticks in the corners, in a 100 by 100 scale, for distortion and
// focus in the corners and the centre.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

namespace vx {

class frmCircles : public PatternScreen {
public:
    explicit frmCircles(Application& app);

    void Form_Activate() override;
    void DrawCircles();

    // The ring step of each line mode: LOW, NORMAL and HIGH.
    static constexpr double kLow = -12, kNormal = -2, kHigh = -0.2;

    MultiButton& fraCol;

private:
    void optColour_Click(int Index);
    void optLineWidth_Click(int Index);
    void optLineMode_Click(int Index);
    double mStep = kNormal;
    double mRadius = 0;
};

} // namespace vx
