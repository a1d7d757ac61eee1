#pragma once
// The hub: a black, borderless, maximised window on a black-to-blue gradient.
#include "runtime/form.h"

namespace vx {

class frmMain : public Form {
public:
    explicit frmMain(Application& app);
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
};

} // namespace vx
