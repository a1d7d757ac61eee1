#pragma once
// The greyscale: eight vertical steps of equal width from white to black, in grey or in one
// of red, green or blue alone, for greyscale tracking.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

#include <array>
#include <cstdint>

namespace vx {

class frmGreyscale : public PatternScreen {
public:
    explicit frmGreyscale(Application& app);

    // The eight levels, left to right.
    static const std::array<int16_t, 8>& StepLevels();

    void Form_Activate() override;
    void DrawGreySteps();
    void DrawRedSteps();
    void DrawGreenSteps();
    void DrawBlueSteps();

    MultiButton& fraCol;

private:
    void optColour_Click(int Index);
    // The one layout the four procedures share; each component is on or off.
    void DrawSteps(bool red, bool green, bool blue);
};

} // namespace vx
