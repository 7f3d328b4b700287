#include "track/sample_grid.h"

#include <algorithm>
#include <cmath>

namespace cs {

SampleGrid::SampleGrid(const TrackGeometry& g) : g_(g) {
    for (size_t i = 0; i < g.samples.size(); ++i)
        cells_[Pack(Cell(g.samples[i].position.x), Cell(g.samples[i].position.z))].push_back(i);
}

int SampleGrid::Cell(float v) { return static_cast<int>(std::floor(v / kCell)); }

int64_t SampleGrid::Pack(int ix, int iz) { return (static_cast<int64_t>(ix) << 32) ^ static_cast<uint32_t>(iz); }

template <class Fn>
void SampleGrid::ForCellsAround(Vec3 point, float reachM, Fn fn) const {
    const int r = static_cast<int>(std::ceil(reachM / kCell));
    const int cx = Cell(point.x), cz = Cell(point.z);
    for (int ix = cx - r; ix <= cx + r; ++ix)
        for (int iz = cz - r; iz <= cz + r; ++iz) {
            const auto it = cells_.find(Pack(ix, iz));
            if (it == cells_.end()) continue;
            for (size_t i : it->second)
                if (fn(g_.samples[i])) return;
        }
}

bool SampleGrid::BoxTouchesRoad(const TrackBox& box, float margin) const {
    bool touches = false;
    ForCellsAround(box.center, box.halfExtents.length() + margin + 20.0f, [&](const TrackSample& s) {
        touches = SampleInBox(s, box, margin);
        return touches;
    });
    return touches;
}

bool SampleGrid::SampleInBox(const TrackSample& s, const TrackBox& box, float margin) const {
    const float half = s.widthM * 0.5f + g_.kerbWidthM;
    const int across = static_cast<int>(std::ceil(2 * half));  // about a metre apart, both edges included
    for (int k = 0; k <= across; ++k) {
        const float lat = -half + 2 * half * static_cast<float>(k) / static_cast<float>(across);
        for (float lift : {0.3f, 1.2f, kCarClearanceM})
            if (box.Contains(s.position + s.right * lat + s.up * lift, margin)) return true;
    }
    return false;
}

float SampleGrid::Clearance(Vec3 point, float reachM, float ownM, float skipM) const {
    float best = reachM;
    // Samples are ~1.5 m apart, so the nearest lies up to half a step along the road from the
    // closest point of the line: at the 5 m and more from the centre line that any edge lies,
    // the distance to it reads at most a few centimetres long.
    const float slack = 0.1f;
    ForCellsAround(point, reachM + 25.0f, [&](const TrackSample& s) {
        if (skipM > 0) {
            float along = std::fabs(s.distanceM - ownM);
            if (g_.loop) along = std::min(along, g_.lengthM - along);
            if (along < skipM) return false;
        }
        const float flat = Vec3{point.x - s.position.x, 0, point.z - s.position.z}.length();
        best = std::min(best, flat - g_.HalfWidthToWallOutside(s.distanceM) - slack);
        return false;
    });
    return best;
}

}  // namespace cs
