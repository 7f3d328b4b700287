#include <benchmark/benchmark.h>

// The one entry point for every benchmark file in bench/.
BENCHMARK_MAIN();
