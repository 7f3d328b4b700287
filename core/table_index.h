#pragma once
// Indices into the game's tables (cars, tracks, prices): an index from stored or outside
// data is checked before use, and the carousels step round their tables.
#include <vector>

namespace cs {

template <class T>
bool InTable(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}

// index + step, from the last entry back to the first and the other way round.
inline int WrapIndex(int index, int step, int count) {
    index += step;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

}  // namespace cs
