#include <benchmark/benchmark.h>

#ifdef CS_HAVE_FRONTEND
#include "bench/render_bench.h"
#endif

// The one entry point for every benchmark file in bench/.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef CS_HAVE_FRONTEND
    cs::RegisterRenderBenchmarks();
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
