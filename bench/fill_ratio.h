#pragma once
// Every redraw is measured against the floor of one plain fill of the same frame: reported as
// the counter "x_fill" (how many fills one iteration costs) beside "fill_ms".
#include "platform/headless/headless_platform.h"
#include "runtime/image.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace vx::bench {

// Runs draw once per iteration and reports its cost against a fill of a frame of that size.
// The fills alternate with the draws so that both see the same machine: on a shared host
// the memory bandwidth drifts by a factor of two within seconds.
// prepare, when given, runs untimed before each draw (to bring the program to the moment
// the measured step starts).
template <class Draw, class Prepare = void (*)()>
void run_against_fill(
    benchmark::State& state, int width, int height, Draw draw, Prepare prepare = [] {}) {
    using Clock = std::chrono::steady_clock;
    Image scratch(width, height); // its pages are touched here, not timed
    double drawing = 0, filling = 0;
    uint32_t shade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        auto t0 = Clock::now();
        draw();
        benchmark::ClobberMemory();
        drawing += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        t0 = Clock::now();
        scratch.fill(RGB(0, 0, ++shade & 0xFF));
        benchmark::DoNotOptimize(scratch.data());
        benchmark::ClobberMemory();
        filling += std::chrono::duration<double>(Clock::now() - t0).count();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["x_fill"] = drawing / filling;
    state.counters["fill_ms"] = filling / n * 1e3;
}

// The same for a draw that presents on platform. Besides x_fill, x_fill_own leaves out the
// time spent presenting: the copy into the screen that a display server makes in the real
// system, in its own process.
template <class Draw, class Prepare = void (*)()>
void run_against_fill(
    benchmark::State& state, const HeadlessPlatform& platform, int width, int height, Draw draw,
    Prepare prepare = [] {}) {
    double presenting = 0;
    run_against_fill(
        state, width, height,
        [&] {
            const double before = platform.presenting_seconds();
            draw();
            presenting += platform.presenting_seconds() - before;
        },
        prepare);
    const double fill_ms = state.counters["fill_ms"].value;
    if (state.iterations() == 0 || fill_ms <= 0) return;
    state.counters["x_fill_own"] =
        state.counters["x_fill"].value -
        presenting / static_cast<double>(state.iterations()) * 1e3 / fill_ms;
}

// The same for a draw into frame.
template <class Draw, class Prepare = void (*)()>
void run_against_fill(
    benchmark::State& state, Image& frame, Draw draw, Prepare prepare = [] {}) {
    run_against_fill(
        state, frame.width(), frame.height(),
        [&] {
            draw();
            benchmark::DoNotOptimize(frame.data());
        },
        prepare);
}

} // namespace vx::bench
