#pragma once
// The general-purpose test chart: one fixed picture at its natural size in the top-left
// corner of the screen, never scaled, with the window face beyond it and a Help button.
#include "app/PatternScreen.h"

namespace vx {

class frmVexilune : public PatternScreen {
public:
    explicit frmVexilune(Application& app);
};

} // namespace vx
