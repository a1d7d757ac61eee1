// Composing a whole frame of the main window (every form and control of it), against one
// plain fill of the same frame.
#include "app/frmMain.h"
#include "app/program.h"
#include "bench/fill_ratio.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

void BM_ComposeWholeFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    frmMain& main = app.form<frmMain>();
    main.Show();
    app.compose();
    bench::run_against_fill(state, w, h, [&] {
        main.invalidate();
        app.compose();
    });
}

BENCHMARK(BM_ComposeWholeFrame)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Args({7680, 4320})
    ->Unit(benchmark::kMillisecond);

} // namespace
