#pragma once
// A pattern screen opened over the main window on the headless platform, for timing its
// redraws.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace vx::bench {

template <class Screen> struct OpenScreen {
    OpenScreen(const benchmark::State& state, std::string_view name)
        : platform({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 32, 60}) {
        register_program();
        app.form<frmMain>().Show();
        load_screen(app, name).Show();
        app.run_for(0);
    }
    Screen& screen() { return app.form<Screen>(); }
    HeadlessPlatform platform;
    Application app{platform};
};

} // namespace vx::bench
