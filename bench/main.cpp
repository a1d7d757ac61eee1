// The benchmarks' entry: the program's registries are filled before the benchmarks that
// take their rows from them are registered.
#include "app/program.h"
#include "bench/open_screens.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    vx::register_program();
    vx::bench::register_screen_openings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
