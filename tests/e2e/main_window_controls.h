#pragma once
// Where the main window's controls are on a screen of a given size: read from the same
// window rendered on the headless platform, so the tests click what the layout places.
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <string>

namespace vx::e2e {

// The centre of the control, in screen pixels (hidden sub-menus included).
inline Point control_centre(int width, int height, const std::string& name, int index = -1) {
    register_program();
    HeadlessPlatform platform({width, height, 32, 0});
    Application app(platform);
    frmMain& main = app.form<frmMain>();
    main.Show();
    app.run_for(0);
    const Rect r = main.ctl<Control>(name, index).screen_bounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

} // namespace vx::e2e
