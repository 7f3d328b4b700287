#pragma once
// Props merged for drawing: all the props whose footprint centre falls in one square cell
// of the ground become one mesh, the small ones (IsSmallProp) apart from the large, so a
// track's scenery is a few dozen draws that cull by cell and by distance, not one per prop.
#include <memory>
#include <vector>

#include "track/scenery_props.h"

namespace cs {

struct SceneryChunk {
    std::shared_ptr<Mesh> mesh;
    bool small = false;  // only small props: drawn nearer than the rest
};

std::vector<SceneryChunk> MergeScenery(const std::vector<PropPlacement>& props, const PropStyle& style,
                                       float cellM = 96);

}  // namespace cs
