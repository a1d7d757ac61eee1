// The ramp's full redraw (clear and 2001 lines) at 4K and at a width below 2001 pixels,
// where lines share columns, against one plain fill.
#include "bench/fill_ratio.h"
#include "bench/screen_bench.h"
#include "patterns/frmRamp.h"

namespace {

using namespace vx;

void BM_DrawRamp(benchmark::State& state) {
    bench::OpenScreen<frmRamp> s(state, "frmRamp");
    frmRamp& ramp = s.screen();
    bench::run_against_fill(state, ramp.image(), [&] { ramp.DrawRamp(ramp, 2000); });
}

BENCHMARK(BM_DrawRamp)->Args({3840, 2160})->Args({1366, 768})->Unit(benchmark::kMillisecond);

} // namespace
