// The test chart screen opened with F8 from the main window to its first complete frame.
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

void BM_OpenTestChartScreen(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    app.form<frmMain>().Show();
    app.run_for(0);
    for (auto _ : state) {
        platform.key(key::F8);
        app.DoEvents();
        benchmark::DoNotOptimize(platform.screen().data());
        state.PauseTiming();
        platform.key(key::Escape);
        app.DoEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenTestChartScreen)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
