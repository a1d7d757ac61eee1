#include "app/program.h"

#include "runtime/controls/standard_controls.h"
#include "widgets/widgets.h"

namespace vx {

void register_program() {
    static bool done = false;
    if (done) return;
    done = true;
    register_standard_controls();
    register_widgets();
    register_builtin_pictures();
    register_builtin_layouts();
    // After the layouts: a screen's tag is read from its layout.
    register_builtin_screens();
}

} // namespace vx
