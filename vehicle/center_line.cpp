/*
 * Resolves indices on the line, by whether it is closed.
 */
#include "vehicle/center_line.h"

namespace cs {

const CenterLinePoint& CenterLine::at(long i) const {
    const long n = static_cast<long>(points.size());
    // With 10 points, -1 becomes 9; a bare % would stay negative.
    if (closed) i = ((i % n) + n) % n;
    else i = i < 0 ? 0 : (i >= n ? n - 1 : i);
    return points[static_cast<size_t>(i)];
}

long CenterLine::next(long i) const {
    const long n = static_cast<long>(points.size());
    if (closed) return (i + 1) % n;
    return i + 1 < n ? i + 1 : i;
}

}  // namespace cs
