// The main window's costs the engineer waits for: coming back to it from a pattern screen
// (gradient repaint, status bar, composing the whole frame) and the start-up work besides
// the splash's one-millisecond waits, which the headless clock does not really wait.
#include "app/basMain.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vx;

// Escape on the geometry screen: it unloads, the main window activates, repaints its
// background, reads the screen mode into the status bar, and the frame is composed.
void BM_ReturnToMainWindow(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    Main();
    app.run_for(0);
    for (auto _ : state) {
        state.PauseTiming();
        platform.key(key::F2);
        app.run_for(0);
        state.ResumeTiming();
        platform.key(key::Escape);
        app.run_for(0);
    }
    if (app.ActiveForm() != &app.form<frmMain>())
        state.SkipWithError("not back on the main window");
}

// Everything from Main to the main window composed on the screen, less the 501 waits of
// the progress bar (virtual on the headless platform).
void BM_StartUpWithoutTheSplashWaits(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    for (auto _ : state) {
        HeadlessPlatform platform({w, h, 32, 60});
        Application app(platform);
        Main();
        app.run_for(0);
        benchmark::DoNotOptimize(platform.screen().data());
    }
}

#define SIZES Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReturnToMainWindow)->SIZES;
BENCHMARK(BM_StartUpWithoutTheSplashWaits)->SIZES;

} // namespace
