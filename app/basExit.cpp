// The program's one way out.
#include "app/basExit.h"

#include "app/ContextIDs.h"
#include "runtime/application.h"

namespace vx {

void ExitProgram() {
    Application& app = Application::current();
    // First, so that nothing that follows can leave the desktop without its taskbar.
    app.platform().set_taskbar_hidden(false);
    app.platform().stop_sound();
    CloseHelp();
    // An Unload handler may take other windows with it; the count is checked each time.
    for (int n = app.FormsCount() - 1; n >= 1; --n)
        if (n < app.FormsCount()) app.unload(app.FormsItem(n));
    app.End(0);
}

} // namespace vx
