/*
 * Shows the geometry form for tag 113; for other tags it opens nothing and returns false.
 */
#include "app/screen_registry.h"

#include "patterns/frmGeometry.h"
#include "runtime/application.h"

namespace vx {

bool show_tagged_screen(int tag) {
    Application& app = Application::current();
    switch (tag) {
    case 113:
        app.form<frmGeometry>().Show();
        return true;
    default:
        return false;
    }
}

} // namespace vx
