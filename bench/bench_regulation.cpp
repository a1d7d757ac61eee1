// The regulation box's flip, from the timer's tick to the frame presented, against one
// plain fill of the same frame.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "bench/fill_ratio.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

void BM_RegulationFlipFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    platform.set_window_pixels_offered(state.range(2) != 0);
    Application app(platform);
    app.form<frmMain>().Show();
    app.run_for(500); // the main window's clock ticks half a second off the box's flips
    load_screen(app, "frmReg").Show();
    app.run_for(0);
    // Untimed: the Normal interval up to 1 ms before the flip, with whatever else falls in
    // it. Timed: the tick, the box in its new colour composed and presented.
    bench::run_against_fill(
        state, platform, w, h, [&] { app.run_for(1); }, [&] { app.run_for(999); });
}

// The third argument: whether the window lends its pixels (X11) or keeps a copy (Wayland).
BENCHMARK(BM_RegulationFlipFrame)
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
