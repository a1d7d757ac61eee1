#pragma once
// The purity screen: the whole screen in one uniform colour with the pointer hidden, for
// judging a monitor's colour purity and uniformity. No panel, no drawing: the colour is the
// window's background.
#include "app/PatternScreen.h"

namespace vx {

class frmPurity : public PatternScreen {
public:
    explicit frmPurity(Application& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
};

} // namespace vx
