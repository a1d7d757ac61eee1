#pragma once
// The video card modes screen as the headless platform shows it over the main window: where
// the user points to open it and what the screen must look like.
#include "display/frmChangeResolution.h"
#include "headless_main.h"

#include <cstdint>
#include <vector>

namespace vx::e2e {

// Where the user points and what the modes screen must look like, from the headless
// rendering of the same screen (one mode, 32 bits a pixel; by default no refresh rate, as
// Xvfb).
struct ModesReference {
    Point tools, video_card, system_info, cancel, exit;
    Rect outer, list;
    int row_height = 0;        // of the list's lines
    std::vector<uint32_t> rgb; // the whole screen with the modes screen open
    int width = 0;
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

inline ModesReference render_modes_reference(int width, int height, int refresh_hz = 0) {
    HeadlessMain h(width, height, refresh_hz);
    HeadlessPlatform& platform = h.platform;
    Application& app = h.app;
    frmMain& main = h.main;
    ModesReference r;
    r.width = width;
    auto tool = [&](int i) { return centre(main.ctl<Control>("tool", i).screen_bounds()); };
    r.tools = centre(main.ctl<Control>("cmd", 12).screen_bounds());
    platform.move_mouse(r.tools.x, r.tools.y);
    app.run_for(0);
    r.video_card = tool(8);
    r.system_info = tool(10);
    platform.move_mouse(r.video_card.x, r.video_card.y);
    app.run_for(0);
    platform.click(r.video_card.x, r.video_card.y);
    app.run_for(0);
    auto* modes = app.loaded_form<frmChangeResolution>();
    if (!modes) return r;
    r.cancel = centre(modes->cmdCancel.screen_bounds());
    r.exit = centre(modes->cmdWinProp.screen_bounds());
    r.outer = modes->fraOuter.screen_bounds();
    r.list = modes->List1.screen_bounds();
    r.row_height = modes->List1.row_height();
    r.rgb = h.rgb();
    return r;
}

} // namespace vx::e2e
