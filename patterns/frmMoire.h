#pragma once
// The moire mesh: one-pixel horizontal and vertical lines every 2, 3 or 4 pixels over the
// whole screen, in white, red, green or blue.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

#include <cstdint>

namespace vx {

class frmMoire : public PatternScreen {
public:
    explicit frmMoire(Application& app);

    void Form_Activate() override;
    // Reads the spacing back from the checked button and redraws the mesh.
    void DrawMoire();

    MultiButton& fraRes;

private:
    void optColour_Click(int Index);
    void optSpace_Click(int Index);
    int16_t mPeriod = 4;
};

} // namespace vx
