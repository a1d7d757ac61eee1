// The colour bars' full redraw at 4K against one plain fill.
#include "bench/fill_ratio.h"
#include "bench/screen_bench.h"
#include "patterns/frmBars.h"

namespace {

using namespace vx;

void BM_DrawBars(benchmark::State& state) {
    bench::OpenScreen<frmBars> s(state, "frmBars");
    frmBars& bars = s.screen();
    bench::run_against_fill(state, bars.image(), [&] { bars.DrawBars(); });
}

BENCHMARK(BM_DrawBars)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

} // namespace
