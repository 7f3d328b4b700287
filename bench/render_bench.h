#pragma once
// The benchmarks that draw through OpenGL, registered by main only when there is a display:
// without one they are left out with a line on stderr, and the run goes on and exits 0.

namespace cs {

void RegisterRenderBenchmarks();

}  // namespace cs
