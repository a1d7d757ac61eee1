// The program's entry: the real platform, then the same start-up the tests drive.
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/sdl/sdl_platform.h"
#include "runtime/application.h"
#include "runtime/layout.h"

#include <cstdio>

int main() {
    std::string error;
    auto platform = vx::SdlPlatform::create(error);
    if (!platform) {
        std::fprintf(stderr, "vexilune: %s\n", error.c_str());
        return 1;
    }
    try {
        vx::register_program();
        vx::Application app(*platform);
        app.form<vx::frmMain>().Show();
        return app.run();
    } catch (const vx::LayoutError& e) {
        std::fprintf(stderr, "vexilune: broken window layout: %s\n", e.what());
        return 2;
    }
}
