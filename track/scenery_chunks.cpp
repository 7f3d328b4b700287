/*
 * Sorts props into ground cells, appends each to its cell's mesh and returns the meshes that
 * received any triangles.
 */
#include "track/scenery_chunks.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace cs {

std::vector<SceneryChunk> MergeScenery(const std::vector<PropPlacement>& props, const PropStyle& style, float cellM) {
    // Ordered by cell, so the same layout always gives the same chunks in the same order.
    std::map<std::tuple<int, int, bool>, SceneryChunk> cells;
    for (const PropPlacement& p : props) {
        const bool small = IsSmallProp(p.kind);
        // Floor keeps cells equal across zero: with 96 m cells, x = -10 falls in cell -1, where a
        // plain cast would put it in cell 0 with x = 10.
        const auto key = std::make_tuple(static_cast<int>(std::floor(p.position.x / cellM)),
                                         static_cast<int>(std::floor(p.position.z / cellM)), small);
        SceneryChunk& chunk = cells[key];
        if (!chunk.mesh) chunk = {std::make_shared<Mesh>(), small};
        AppendProp(*chunk.mesh, p, style);
    }
    std::vector<SceneryChunk> chunks;
    for (auto& [key, chunk] : cells) {
        if (chunk.mesh->indices.empty()) continue;
        chunk.mesh->Touch();
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

}  // namespace cs
