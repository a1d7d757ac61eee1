#pragma once
// The colour bars: white, yellow, cyan, green, magenta, red, blue and black, with each
// primary switchable and the level of the coloured bars set from 80 % to 100 % by a slider.
#include "app/PatternScreen.h"
#include "runtime/controls/slider.h"
#include "runtime/controls/text_box.h"
#include "widgets/MultiButton.h"

#include <cstdint>

namespace vx {

class frmBars : public PatternScreen {
public:
    explicit frmBars(Application& app);

    // A component's level for a slider position in per cent: v x 2.55 in double precision,
    // halves to even (90 gives 229).
    static int16_t SaturationLevel(int v);

    void Form_Load() override;
    void DrawBars();

    MultiButton& fraRGB;
    Slider& sldSat;

private:
    void chkColour_Click(int Index);
    void sldSat_Scroll();
    MultiButton& chkColour(int i) const { return ctl<MultiButton>("chkColour", i); }
    TextBox& txtSlider(int i) const { return ctl<TextBox>("txtSlider", i); }

    int16_t mRed = 0;
    int16_t mGreen = 0;
    int16_t mBlue = 0;
};

} // namespace vx
