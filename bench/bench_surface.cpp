// Drawing-surface primitives at full-screen sizes, each gradient also as a multiple of one
// plain fill of the same frame (counter "x_fill"): the floor any redraw is measured against.
#include "app/basBlueGrad.h"
#include "bench/fill_ratio.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/surface.h"

#include <benchmark/benchmark.h>

namespace {

using vx::Surface;

// The main window's background: Cls, then the 2001-line black-to-blue gradient.
void blue_gradient(Surface& s) {
    s.Cls();
    vx::FillBlueGradient(s, 2000);
}

// The splash's progress bar; its 1 ms pauses pass on the headless platform's virtual clock.
void green_progress(Surface& s) {
    vx::FillGreenProgress(s, 500);
}

template <void (*Draw)(Surface&)> void BM_Frame(benchmark::State& state) {
    vx::HeadlessPlatform platform;
    vx::Application app(platform);
    Surface s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    s.SetBackColor(0);
    vx::bench::run_against_fill(state, s.image(), [&] { Draw(s); });
}

void BM_Fill(benchmark::State& state) {
    Surface s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    unsigned i = 0;
    for (auto _ : state) {
        s.image().fill(vx::RGB(0, 0, ++i & 0xFF));
        benchmark::ClobberMemory();
    }
}

// An owner-drawn button face as it is redrawn on every hover change: shape, fill, caption.
void BM_ButtonFace(benchmark::State& state) {
    Surface s(73, 21);
    s.SetScaleMode(vx::ScaleMode::Pixels);
    s.SetFont({"MS Sans Serif", 8.25});
    for (auto _ : state) {
        s.Cls();
        s.SelectPen({0, 1});
        s.RoundRect(0, 0, 73, 21, 10, 10);
        const vx::Brush old = s.SelectBrush({vx::RGB(192, 192, 255), false});
        s.FloodFill(36, 10, 0);
        s.SelectBrush(old);
        s.SetForeColor(0);
        vx::Rect r = vx::Rect::from_edges(1, 0, 74, 20);
        s.DrawText("&Geometry", r, vx::dt::Center | vx::dt::VCenter | vx::dt::SingleLine);
        benchmark::DoNotOptimize(s.image().data());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Fill)->Apply(sizes);
BENCHMARK(BM_Frame<blue_gradient>)->Name("BM_BlueGradient")->Apply(sizes);
BENCHMARK(BM_Frame<green_progress>)->Name("BM_GreenProgress")->Apply(sizes);
BENCHMARK(BM_ButtonFace)->Unit(benchmark::kMicrosecond);
