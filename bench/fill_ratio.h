#pragma once
// Every redraw is measured against the floor of one plain fill of the same frame: reported as
// the counter "x_fill" (how many fills one iteration costs) beside "fill_ms".
#include "runtime/image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace vx::bench {

// Seconds for one Image::fill of img, the best of a few tries.
inline double fill_seconds(Image& img) {
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    for (unsigned i = 0; i < 8; ++i) {
        const auto t0 = Clock::now();
        img.fill(RGB(0, 0, i));
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// Runs draw once per iteration and reports its cost against a fill of frame.
template <class Draw> void run_against_fill(benchmark::State& state, Image& frame, Draw draw) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        draw();
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    Image scratch(frame.width(), frame.height());
    const double fill = fill_seconds(scratch);
    state.counters["x_fill"] = total / static_cast<double>(state.iterations()) / fill;
    state.counters["fill_ms"] = fill * 1e3;
}

} // namespace vx::bench
