#pragma once
// SkidMarkBuffer: the GPU copy of TireEffects' skid mark ring. The buffers are allocated once
// at the ring's full size; each frame only the quads written since the last frame are sent
// (glBufferSubData), so the upload stays a few quads however long the run.
#include "frontend/gl_api.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/tire_effects.h"

namespace cs {

// A run of consecutive ring slots.
struct RingSpan {
    size_t first = 0, count = 0;
};

class SkidMarkBuffer {
public:
    // Where the newest `count` of `written` segments sit in a ring of `ring` slots (segment n
    // in slot n % ring): one span, or two when they wrap past the end. Never more than the
    // ring holds or than were written.
    static std::array<RingSpan, 2> NewestSlots(size_t written, size_t count, size_t ring);

    SkidMarkBuffer() = default;
    ~SkidMarkBuffer();
    SkidMarkBuffer(const SkidMarkBuffer&) = delete;
    SkidMarkBuffer& operator=(const SkidMarkBuffer&) = delete;

    // Sends the quads written since the last call (all of them after a Clear).
    void Sync(const TireEffects& effects);
    // Draws the newest `count` quads at most, as one or two ranges of the ring; with the
    // lit program, blending and depth state already set. Returns the draw calls made.
    int Draw(size_t count) const;
    // Quads sent by the last Sync, for benchmarks.
    size_t lastUpload() const { return lastUpload_; }

private:
    void Create();
    void Upload(const TireEffects& effects, RingSpan span);

    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    size_t synced_ = 0;  // segments of the current generation on the GPU
    uint64_t generation_ = ~0ull;
    size_t lastUpload_ = 0;
};

}  // namespace cs
