// The greyscale's full redraw (an option click: its clear and the eight boxes) at 4K against one
// plain fill.
#include "bench/fill_ratio.h"
#include "bench/screen_bench.h"
#include "patterns/frmGreyscale.h"
#include "widgets/MultiButton.h"

namespace {

using namespace vx;

void BM_RedrawGreySteps(benchmark::State& state) {
    bench::OpenScreen<frmGreyscale> s(state, "frmGreyscale");
    frmGreyscale& grey = s.screen();
    MultiButton& grey_option = grey.ctl<MultiButton>("optColour", 0);
    bench::run_against_fill(state, grey.image(), [&] { grey_option.Click(); });
}

BENCHMARK(BM_RedrawGreySteps)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

} // namespace
