#pragma once
// The program's main window on the headless platform at a screen's size: the reference the
// real program's screenshots are checked against. By default as Xvfb shows it (32 bits a
// pixel, no refresh rate).
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <cstdint>
#include <vector>

namespace vx::e2e {

struct HeadlessMain {
    HeadlessMain(int width, int height, int refresh_hz = 0)
        : platform((register_program(), DisplayMode{width, height, 32, refresh_hz})), app(platform),
          main(app.form<frmMain>()) {
        main.Show();
        app.run_for(0);
    }

    // The whole screen, 0x00RRGGBB like a screenshot, row after row.
    std::vector<uint32_t> rgb() const {
        const Image& screen = platform.screen();
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(screen.width()) * screen.height());
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) out.push_back(to_pixel(screen.at(x, y)));
        return out;
    }

    HeadlessPlatform platform;
    Application app;
    frmMain& main;
};

inline Point centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

} // namespace vx::e2e
