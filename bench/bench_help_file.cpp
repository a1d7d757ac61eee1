// Reading a help file's inline marks on a long line, as a multiple of its length: a reader
// that rescans the rest of the line for every mark grows with the square of the length,
// one pass grows with the length (the fitted complexity is printed as "BigO").
#include "help/help_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Links that are opened and never closed, and one that is, at the end.
std::string open_links(size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "[a](";
    return text + "[b](9)";
}

void BM_HelpMarks(benchmark::State& state) {
    const std::string text = open_links(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vx::help::parse_runs(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_HelpMarks)->RangeMultiplier(4)->Range(16 << 10, 4 << 20)->Complexity();
