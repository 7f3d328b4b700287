/*
 * Mirrors a CPU ring of skid mark quads in a vertex buffer and draws the newest of them. Sync
 * creates the GL objects on first use and sends what was added since the last call; Draw then
 * works from the count Sync stored, so quads not yet synced are not drawn. Both turn running
 * segment counts into ring slots through NewestSlots. A GL context must be current for these calls
 * and for the destructor.
 */
#include "frontend/skid_mark_buffer.h"

#include <algorithm>
#include <vector>

namespace cs {

namespace {
constexpr size_t kRing = TireEffects::kMaxSegments;
constexpr size_t kIndicesPerQuad = 6;
}  // namespace

SkidMarkBuffer::~SkidMarkBuffer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

void SkidMarkBuffer::Create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kRing * 4 * sizeof(MeshVertex)), nullptr, GL_DYNAMIC_DRAW);
    // Every quad of the ring has the same two triangles, so the indices never change.
    std::vector<uint32_t> indices;
    indices.reserve(kRing * kIndicesPerQuad);
    for (uint32_t q = 0; q < kRing; ++q) {
        const uint32_t b = q * 4;
        // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The vertex array records this binding, so it must be bound here; Draw later binds only the
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
}

// With 10 written, 4 wanted and 8 slots, the first is (10 - 4) % 8 = 6. Two fit before the end,
// giving slots 6 to 7 and then 0 to 1. Without a wrap the second span has count 0, which callers
// skip.
std::array<RingSpan, 2> SkidMarkBuffer::NewestSlots(size_t written, size_t count, size_t ring) {
    const size_t n = std::min({count, written, ring});
    if (n == 0) return {};
    const size_t first = (written - n) % ring;
    const size_t untilWrap = std::min(n, ring - first);
    return {RingSpan{first, untilWrap}, RingSpan{0, n - untilWrap}};
}

void SkidMarkBuffer::Upload(const TireEffects& effects, RingSpan span) {
    if (span.count == 0) return;
    const size_t bytes = 4 * sizeof(MeshVertex);
    // Slots sit at the same index in both copies, so one span gives the source and the
    // destination. The vertex buffer must already be bound.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(span.first * bytes),
                    static_cast<GLsizeiptr>(span.count * bytes), effects.markVertices().data() + span.first * 4);
}

void SkidMarkBuffer::Sync(const TireEffects& effects) {
    lastUpload_ = 0;
    if (!vao_) Create();
    // A new generation or a shrunken count means the ring was restarted, so what was sent before
    // no longer counts.
    if (effects.generation() != generation_ || effects.segments() < synced_) {
        generation_ = effects.generation();
        synced_ = 0;
    }
    const size_t written = effects.segments();
    if (written == synced_) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // If more than a full ring was added since the last call, the span is capped at the ring's
    // size, as older segments have been overwritten.
    for (const RingSpan& span : NewestSlots(written, written - synced_, kRing)) {
        Upload(effects, span);
        lastUpload_ += span.count;
    }
    synced_ = written;
}

int SkidMarkBuffer::Draw(size_t count) const {
    if (!vao_) return 0;
    int calls = 0;
    for (const RingSpan& span : NewestSlots(synced_, count, kRing)) {
        if (span.count == 0) continue;
        if (calls == 0) glBindVertexArray(vao_);
        // The offset is in bytes into the index buffer: slot 6 starts at 6 * 6 * 4 = 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(span.count * kIndicesPerQuad), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(span.first * kIndicesPerQuad * sizeof(uint32_t)));
        ++calls;
    }
    return calls;
}

}  // namespace cs
