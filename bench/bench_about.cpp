// The About box's credits: one tick of the animation (text mask, composite, the copy to the
// dialog) at the dialog's own size, against one plain fill of the dialog, and a tick with the
// frame composed and presented as the event loop does it.
#include "about/frmAbout.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "bench/fill_ratio.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

// The tick's own 25 ms floor is a sleep on the headless platform's virtual clock, so only
// the drawing is timed.
void BM_AboutTick(benchmark::State& state) {
    register_program();
    HeadlessPlatform platform({1920, 1080, 32, 60});
    Application app(platform);
    app.form<frmMain>().Show();
    frmAbout& about = app.form<frmAbout>();
    about.Show();
    about.timText.fire(); // the first tick also makes the background
    bench::run_against_fill(state, about.image(), [&] { about.timText.fire(); });
}

void BM_AboutTickComposedAndPresented(benchmark::State& state) {
    register_program();
    HeadlessPlatform platform({1920, 1080, 32, 60});
    Application app(platform);
    app.form<frmMain>().Show();
    app.form<frmAbout>().Show();
    app.run_for(30);
    for (auto _ : state) app.run_for(25);
}

BENCHMARK(BM_AboutTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AboutTickComposedAndPresented)->Unit(benchmark::kMicrosecond);

} // namespace
