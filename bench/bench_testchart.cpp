// The test chart screen opened with F8 from the main window to its first complete frame.
#include "bench/open_screen.h"

namespace {

void BM_OpenTestChartScreen(benchmark::State& state) {
    vx::bench::run_opening(state, vx::key::F8);
}

BENCHMARK(BM_OpenTestChartScreen)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
