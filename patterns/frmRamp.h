#pragma once
// The ramp: a smooth run from black at the left edge to full white, red, green or blue at the
// right edge, drawn as 2001 full-height lines. Only opened at 24 bits per pixel or more.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

#include <cstdint>

namespace vx {

// The pixel column where ramp unit `unit` (0 to steps) lands on a surface `width` pixels
// wide: the units are spread over the columns so that unit 0 falls on the left edge and unit
// `steps` on the right edge. A line covers its own column and every column up to the next
// unit's, so on a screen wider than steps + 1 pixels no column is left between two lines;
// on a narrower one several units fall on one column and the last drawn shows.
int ramp_column(int unit, int steps, int width);

// What the ramp's toolbar button does: below 24 bits per pixel it explains in a message box
// why the test is not valid and opens nothing; otherwise it shows the ramp.
void ShowRampChecked(Application& app);

class frmRamp : public PatternScreen {
public:
    explicit frmRamp(Application& app);

    void Form_Load() override;
    void Form_Activate() override;
    // Clears this screen and draws the ramp across target in `steps` units, left to right,
    // with the hourglass pointer meanwhile.
    void DrawRamp(Surface& target, int16_t steps);

    MultiButton& fraCol;

private:
    void optColour_Click(int Index);

    int16_t mRed = 0;
    int16_t mGreen = 0;
    int16_t mBlue = 0;
    int16_t mColumn = 0;
    Colour mColour = 0;
};

} // namespace vx
