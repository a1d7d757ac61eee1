#pragma once
// The splash: the artwork in a small centred window with a green progress bar along its
// bottom edge. Its activation refuses a second copy of the program, or runs the bar and
// hands over to the main window.
#include "runtime/controls/picture_box.h"
#include "runtime/form.h"

namespace vx {

class frmSplash : public Form {
public:
    explicit frmSplash(Application& app);

    void Form_Activate() override;

    PictureBox& picLoad;
};

} // namespace vx
