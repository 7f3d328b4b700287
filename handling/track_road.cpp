/*
 * Turns a list of road points into a line that can be asked about by distance. The constructor
 * adds up horizontal lengths into a table of start distances, and SegmentAt searches that table
 * after wrapping or clamping the distance. Most queries go through it, while Locate works the
 * other way, from a position to a distance. Turn, speed and drift queries over a stretch sample it
 * at fixed steps. Height is left out of all distances and headings.
 */
#include "handling/track_road.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "track/track_geometry.h"

namespace cs {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

// An empty list gets one default point, so front() and back() are valid everywhere. Four points of
// a 10 m square start at 0, 10, 20 and 30; closing it adds the last side to the length only,
// making 40. The small minimum keeps the wrap in SegmentAt from dividing by zero.
TrackRoad::TrackRoad(std::vector<RoadPoint> points, bool closed) : points_(std::move(points)), closed_(closed) {
    if (points_.empty()) points_.push_back({});
    start_.resize(points_.size());
    float s = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        start_[i] = s;
        if (i + 1 < points_.size()) s += Flat(points_[i + 1].position - points_[i].position).length();
    }
    if (closed_) s += Flat(points_.front().position - points_.back().position).length();
    length_ = std::max(s, 1e-3f);
}

TrackRoad TrackRoad::FromGeometry(const TrackGeometry& geometry) {
    const std::vector<CenterLinePoint>& line = geometry.centerLine;
    // A loop has one segment more than an open line with the same points: five points over 100 m
    // are 20 m apart on a loop and 25 m apart on an open line.
    const size_t segments = geometry.loop ? line.size() : (line.empty() ? 0 : line.size() - 1);
    const float step = segments > 0 ? geometry.lengthM / static_cast<float>(segments) : 0;
    std::vector<RoadPoint> points;
    points.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i)
        points.push_back({line[i].position, line[i].speedKmh, line[i].drift,
                          geometry.HalfDrivableWidth(step * static_cast<float>(i))});
    return TrackRoad(std::move(points), geometry.loop);
}

size_t TrackRoad::SegmentAt(float& metres) const {
    if (closed_) {
        metres = std::fmod(metres, length_);
        if (metres < 0) metres += length_;
    } else {
        metres = Clamp(metres, 0, start_.back());
    }
    // The search finds the first point beyond the distance, and the segment starts one before it.
    // With starts 0, 10, 20 and 30, a distance of 10 falls in segment 1.
    const auto it = std::upper_bound(start_.begin(), start_.end(), metres);
    const size_t i = it == start_.begin() ? 0 : static_cast<size_t>(it - start_.begin()) - 1;
    // At the very end of an open road the search lands on the last point, which starts no segment,
    // so the one before it is used.
    if (!closed_ && i + 1 >= points_.size()) return points_.size() >= 2 ? points_.size() - 2 : 0;
    return i;
}

TrackRoad::Place TrackRoad::Locate(Vec3 p, float near, float window) const {
    Place best;
    float bestD = std::numeric_limits<float>::max();
    const size_t segments = closed_ ? points_.size() : points_.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        if (near >= 0) {
            float d = std::fabs(start_[i] - near);
            // On a circuit the shorter way round counts: with a length of 400, a start at 10 is 20
            // m from 390, not 380.
            if (closed_) d = std::min(d, length_ - d);
            if (d > window) continue;
        }
        const Vec3 a = points_[i].position, b = points_[Next(i)].position;
        const Vec3 ab = Flat(b - a);
        const float len2 = ab.lengthSquared();
        const float t = len2 > 0 ? Clamp01(Dot(Flat(p - a), ab) / len2) : 0;
        const Vec3 off = Flat(p - Lerp(a, b, t));
        const float d = off.lengthSquared();
        if (d < bestD) {
            bestD = d;
            best.metres = start_[i] + t * std::sqrt(len2);
            const Vec3 dir = len2 > 0 ? ab * (1 / std::sqrt(len2)) : Vec3{0, 0, 1};
            // Facing +Z, the right is +X.
            best.offsetM = dir.z * off.x - dir.x * off.z;
        }
    }
    return best;
}

// SegmentAt rewrites the local distance, so the subtraction below uses the wrapped or clamped
// value. The fraction is horizontal, but the height is interpolated with it.
Vec3 TrackRoad::PointAt(float metres) const {
    if (points_.size() < 2) return points_.front().position;
    const size_t i = SegmentAt(metres);
    const Vec3 a = points_[i].position, b = points_[Next(i)].position;
    const float len = Flat(b - a).length();
    return len > 0 ? Lerp(a, b, Clamp01((metres - start_[i]) / len)) : a;
}

float TrackRoad::HeadingAt(float metres) const {
    if (points_.size() < 2) return 0;
    const size_t i = SegmentAt(metres);
    const Vec3 d = Flat(points_[Next(i)].position - points_[i].position);
    return std::atan2(d.x, d.z);
}

float TrackRoad::TurnDeg(float from, float to) const {
    // Summed over the segments between, so a hairpin's 180 degrees are not folded to zero.
    float turned = 0;
    float prev = HeadingAt(from);
    // Each 4 m step is wrapped on its own, so headings of 0, 60, 120 and 180 degrees add up to
    // 180. Past the end of an open road the heading stays the same and adds nothing.
    for (float s = from + 4; s < to; s += 4) {
        const float h = HeadingAt(s);
        turned += WrapRad(h - prev);
        prev = h;
    }
    turned += WrapRad(HeadingAt(to) - prev);
    return turned * kRadToDeg;
}

float TrackRoad::HalfWidthAt(float metres) const {
    const size_t i = SegmentAt(metres);
    return points_[i].halfWidthM;
}

bool TrackRoad::DriftAllowed(float from, float to) const {
    for (float s = from; s <= to; s += 2) {
        // SegmentAt changes its argument, so it gets a copy; wrapping s itself would upset the
        // loop.
        float m = s;
        if (!points_[SegmentAt(m)].drift) return false;
    }
    return true;
}

float TrackRoad::AllowedSpeed(float from, float horizon, float decel) const {
    float best = std::numeric_limits<float>::max();
    for (float d = 0; d <= horizon; d += 2) {
        float m = from + d;
        const size_t i = SegmentAt(m);
        const float v = points_[Next(i)].speedKmh / 3.6f;
        // This is v² + 2ad: a limit of 36 km/h (10 m/s) at 20 m with a deceleration of 7 allows
        // about 19.5 m/s now. The limit is that of the segment's far point, so braking for it is
        // planned to end before that point.
        best = std::min(best, std::sqrt(v * v + 2 * decel * d));
    }
    return best;
}

float TrackRoad::SlowestBetween(float from, float to) const {
    float slowest = std::numeric_limits<float>::max();
    for (float s = from; s <= to; s += 2) {
        float m = s;
        slowest = std::min(slowest, points_[Next(SegmentAt(m))].speedKmh / 3.6f);
    }
    return slowest;
}

float TrackRoad::MetresToEnd(float from) const {
    float m = from;
    // Called only to wrap or clamp m; the index is not needed.
    SegmentAt(m);
    return (closed_ ? length_ : start_.back()) - m;
}

}  // namespace cs
