// Drawing-surface primitives at full-screen sizes, each gradient also as a multiple of one
// plain fill of the same frame (counter "x_fill"): the floor any redraw is measured against.
#include "runtime/rounding.h"
#include "runtime/surface.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using vx::Colour;
using vx::Surface;
using Clock = std::chrono::steady_clock;

// Seconds for one Image::fill of the surface, the best of a few tries.
double fill_seconds(Surface& s) {
    double best = 1e9;
    for (int i = 0; i < 8; ++i) {
        const auto t0 = Clock::now();
        s.image().fill(vx::RGB(0, 0, static_cast<unsigned>(i)));
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// The main window's background: Cls, then 2001 horizontal lines from black to blue across a
// 2000 x 2000 user scale.
void blue_gradient(Surface& s) {
    s.Cls();
    s.SetScaleWidth(2000);
    s.SetScaleHeight(2000);
    for (int step = 0; step <= 2000; ++step) {
        const auto blue = static_cast<unsigned>(vx::CInt(step / 2000.0 * 255));
        s.Line(0, step, 2000, step, vx::RGB(0, 0, blue));
    }
}

// The splash's progress bar without its pauses: 501 vertical lines, black to green.
void green_progress(Surface& s) {
    s.SetScaleWidth(500);
    s.SetScaleHeight(500);
    for (int step = 0; step <= 500; ++step) {
        const auto green = static_cast<unsigned>(vx::CInt(step / 500.0 * 255));
        s.Line(step, 0, step, 500, vx::RGB(0, green, 0));
    }
}

template <void (*Draw)(Surface&)> void BM_Frame(benchmark::State& state) {
    Surface s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    s.SetBackColor(0);
    const double fill = fill_seconds(s);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Draw(s);
        benchmark::DoNotOptimize(s.image().data());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["x_fill"] = total / static_cast<double>(state.iterations()) / fill;
    state.counters["fill_ms"] = fill * 1e3;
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
