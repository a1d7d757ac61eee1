#pragma once
// Opening a screen with its function key from the main window until its first complete
// frame is on the (headless) screen; Escape between openings, untimed.
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace vx::bench {

inline void run_opening(benchmark::State& state, int function_key) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    app.form<frmMain>().Show();
    app.run_for(0);
    for (auto _ : state) {
        platform.key(function_key);
        app.DoEvents();
        benchmark::DoNotOptimize(platform.screen().data());
        state.PauseTiming();
        platform.key(key::Escape);
        app.DoEvents();
        state.ResumeTiming();
    }
}

} // namespace vx::bench
