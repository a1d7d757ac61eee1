#include "app/program.h"

#include "runtime/controls/standard_controls.h"

namespace vx {

void register_program() {
    static bool done = false;
    if (done) return;
    done = true;
    register_standard_controls();
    register_builtin_layouts();
}

} // namespace vx
