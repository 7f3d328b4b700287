#pragma once
// GpuMeshCache: vertex buffers for the scene's meshes, uploaded on first use and again
// whenever a mesh's revision changes; buffers of meshes that no longer exist are freed.
#include "frontend/gl_api.h"

#include <memory>
#include <unordered_map>

#include "engine/render.h"

namespace cs {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    uint64_t revision = ~0ull;
    Vec3 boundsCenter;  // local space
    float boundsRadius = 0;
    std::weak_ptr<Mesh> source;
    bool usedThisFrame = false;
};

class GpuMeshCache {
public:
    ~GpuMeshCache();
    // The GPU copy of a mesh, uploaded when new or changed.
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees buffers not used since the last call.
    void Collect();
    size_t size() const { return meshes_.size(); }

private:
    static void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Release(GpuMesh& gpu);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace cs
