#pragma once
// What the benchmarks report beside Google Benchmark's mean: the median of a run's samples,
// which a loaded machine disturbs least.
#include <algorithm>
#include <vector>

namespace cs::bench {

// The middle sample (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace cs::bench
