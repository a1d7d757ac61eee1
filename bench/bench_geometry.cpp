// The geometry grid: its redraw at 4K with 3-pixel lines and circles against one plain fill.
#include "app/frmMain.h"
#include "app/program.h"
#include "bench/fill_ratio.h"
#include "patterns/frmGeometry.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

void BM_DrawGridWidth3WithCircles(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    app.form<frmMain>().Show();
    frmGeometry& grid = app.form<frmGeometry>();
    grid.Show();
    grid.SetDrawWidth(3);
    bench::run_against_fill(state, grid.image(), [&] { grid.DrawGrid(); });
}

BENCHMARK(BM_DrawGridWidth3WithCircles)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

} // namespace
