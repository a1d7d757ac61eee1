#pragma once
// PLUGE: bars just below and just above a near-black background, a white and a mid-grey box
// and six colour patches, for setting brightness and contrast. No persistent image: the
// pattern is painted whenever the screen needs it.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

namespace vx {

class frmPluge : public PatternScreen {
public:
    explicit frmPluge(Application& app);

    void Form_Activate() override;
    void Form_Paint() override;

    MultiButton& frText;
};

} // namespace vx
