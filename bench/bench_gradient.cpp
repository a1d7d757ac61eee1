// The main window's background: Cls plus 2001 gradient lines, and composing a whole frame,
// each against one plain fill of the same frame.
#include "app/basBlueGrad.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace vx;

// Seconds for one plain fill of a w x h frame, the yardstick of every ratio.
double fill_seconds(int w, int h) {
    Image img(w, h);
    const int reps = 20;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        img.fill(static_cast<Colour>(i));
        benchmark::DoNotOptimize(img.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Reported as "x_fill": how many plain fills of the frame one iteration costs.
class RatioClock {
public:
    explicit RatioClock(benchmark::State& state)
        : state_(state), t0_(std::chrono::steady_clock::now()) {}
    void report(int w, int h) {
        const double per_iteration =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count() /
            static_cast<double>(state_.iterations());
        state_.counters["x_fill"] = per_iteration / fill_seconds(w, h);
    }

private:
    benchmark::State& state_;
    std::chrono::steady_clock::time_point t0_;
};

void BM_OneColourFill(benchmark::State& state) {
    Image img(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Colour c = 0;
    for (auto _ : state) {
        img.fill(++c);
        benchmark::DoNotOptimize(img.data());
    }
}

void BM_ClsAndBlueGradient(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    Surface s(w, h);
    s.SetBackColor(0);
    RatioClock ratio(state);
    for (auto _ : state) {
        s.Cls();
        FillBlueGradient(s, 2000);
        benchmark::DoNotOptimize(s.image().data());
    }
    ratio.report(w, h);
}

void BM_ComposeWholeFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    register_program();
    HeadlessPlatform platform({w, h, 32, 60});
    Application app(platform);
    frmMain& main = app.form<frmMain>();
    main.Show();
    app.compose();
    RatioClock ratio(state);
    for (auto _ : state) {
        main.invalidate();
        app.compose();
    }
    ratio.report(w, h);
}

#define SIZES                                                                                      \
    Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OneColourFill)->SIZES;
BENCHMARK(BM_ClsAndBlueGradient)->SIZES;
BENCHMARK(BM_ComposeWholeFrame)->SIZES;

} // namespace
