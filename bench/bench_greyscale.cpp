// The greyscale's full redraw (the option click's clear and eight boxes) at 4K against one
// plain fill.
#include "bench/fill_ratio.h"
#include "bench/screen_bench.h"
#include "patterns/frmGreyscale.h"

namespace {

using namespace vx;

void BM_RedrawGreySteps(benchmark::State& state) {
    bench::OpenScreen<frmGreyscale> s(state, "frmGreyscale");
    frmGreyscale& grey = s.screen();
    bench::run_against_fill(state, grey.image(), [&] {
        grey.Cls();
        grey.DrawGreySteps();
    });
}

BENCHMARK(BM_RedrawGreySteps)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

} // namespace
