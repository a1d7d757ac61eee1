// The program's entry: the real platform, then the same start-up the tests drive.
#include "app/basMain.h"
#include "app/program.h"
#include "platform/native_platform.h"
#include "runtime/application.h"
#include "runtime/font.h"
#include "runtime/layout.h"

#include <cstdio>

int main() {
    // Finding fonts reads fontconfig's whole configuration; that overlaps the connection to
    // the display instead of delaying the splash.
    std::string error;
    auto platform = vx::make_native_platform(error, [] { vx::font_for(vx::FontSpec{}); });
    if (!platform) {
        std::fprintf(stderr, "vexilune: %s\n", error.c_str());
        return 1;
    }
    try {
        vx::register_program();
        vx::Application app(*platform);
        vx::Main();
        return app.run();
    } catch (const vx::LayoutError& e) {
        // Built into the program, so a broken layout is a build fault: say where it is.
        std::fprintf(stderr, "vexilune: broken window layout: %s\n", e.what());
        platform->set_taskbar_hidden(false);
        return 2;
    }
}
