#pragma once
// Counts the C++ heap allocations of the benchmark process (bench/alloc_counter.cpp replaces
// the global operator new), so a benchmark can report allocations per frame.
#include <cstdint>

namespace cs::bench {

// Allocations through operator new since the process started.
uint64_t AllocationCount();

}  // namespace cs::bench
