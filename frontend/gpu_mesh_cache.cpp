/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address, and refills it when the
 * mesh's revision differs from the uploaded one. Get marks an entry as used, and Collect frees the
 * entries left unmarked since its previous run, so it belongs after a frame's Get calls. A GL
 * context must be current for all of this, including destruction.
 */
#include "frontend/gpu_mesh_cache.h"

#include <algorithm>
#include <cstddef>

namespace cs {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : meshes_) Release(gpu);
}

void GpuMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu.vao = gpu.vbo = gpu.ebo = 0;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    // The attribute layout is recorded in the vertex array once; later uploads replace only the
    // buffer contents. Each pointer call captures the array buffer bound at that moment, so the
    // binds come first.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    }
    // Binding the vertex array brings its index buffer back with it, but the array buffer binding
    // is not part of that state and must be set again.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_DYNAMIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.revision = mesh.revision;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    gpu.boundsCenter = mesh.vertices.empty() ? Vec3{} : (lo + hi) * 0.5f;
    // Half the box diagonal, so the sphere holds every vertex: a box of 2 by 1 by 2 has diagonal 3
    // and radius 1.5.
    gpu.boundsRadius = mesh.vertices.empty() ? 0 : (hi - lo).length() * 0.5f;
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A new mesh at the address of a freed one must not reuse its buffers' contents.
    if (gpu.source.lock() != mesh) {
        gpu.source = mesh;
        // Forces the upload below even if both meshes carry, say, revision 3.
        gpu.revision = ~0ull;
    }
    if (gpu.revision != mesh->revision) Upload(gpu, *mesh);
    gpu.usedThisFrame = true;
    return gpu;
}

void GpuMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh that sat out one round loses its buffers and is uploaded again at its next Get.
        // Erasing also ends the reference Get returned.
        if (!it->second.usedThisFrame || it->second.source.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            it->second.usedThisFrame = false;
            ++it;
        }
    }
}

}  // namespace cs
