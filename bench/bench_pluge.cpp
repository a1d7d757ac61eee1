// PLUGE's paint (background and ten boxes) at 4K against one plain fill.
#include "bench/fill_ratio.h"
#include "bench/screen_bench.h"
#include "patterns/frmPluge.h"

namespace {

using namespace vx;

void BM_PaintPluge(benchmark::State& state) {
    bench::OpenScreen<frmPluge> s(state, "frmPluge");
    frmPluge& pluge = s.screen();
    bench::run_against_fill(state, pluge.image(), [&] { pluge.Form_Paint(); });
}

BENCHMARK(BM_PaintPluge)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

} // namespace
