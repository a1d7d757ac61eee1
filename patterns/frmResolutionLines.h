#pragma once
// The resolution grating: white one-pixel lines, all vertical or all horizontal, repeated
// every 2 to 5 pixels over the whole screen, for judging resolution and focus.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

#include <cstdint>

namespace vx {

class frmResolutionLines : public PatternScreen {
public:
    explicit frmResolutionLines(Application& app);

    void Form_Activate() override;
    // Reads the direction and spacing back from the checked buttons and redraws the grating.
    void DrawLines();

    MultiButton& fraRes;

private:
    void option_Click(int Index);
    int16_t mDirection = 0; // 0 vertical, 1 horizontal
    int16_t mPeriod = 5;
};

} // namespace vx
