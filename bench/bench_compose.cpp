// Composing a whole frame of the main window (every form and control of it), against one
// plain fill of the same frame; in a frame of the runtime's own (lent 0: a renderer, a 16-bit
// mode) and in the window's own pixels (lent 1: X11's shared memory).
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
    platform.set_window_pixels_offered(state.range(2) != 0);
    Application app(platform);
    frmMain& main = app.form<frmMain>();
    main.Show();
    app.compose();
    bench::run_against_fill(state, platform, w, h, [&] {
        main.invalidate();
        app.compose();
    });
}

void compose_sizes(benchmark::internal::Benchmark* b) {
    for (int lent : {0, 1})
        b->Args({1920, 1080, lent})->Args({3840, 2160, lent})->Args({7680, 4320, lent});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ComposeWholeFrame)->Apply(compose_sizes);

} // namespace
