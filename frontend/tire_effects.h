#pragma once
// TireEffects: tire smoke and skid marks from the tires' sideways slip. Runs on game time
// (slow motion slows the smoke) and reads the tires the scenes publish (engine/tire_contacts.h),
// so it knows nothing of the vehicle code behind them.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render.h"
#include "engine/tire_contacts.h"

namespace cs {

struct SmokePuff {
    Vec3 position, velocity;
    float age = 0, life = 2, size = 0.5f;
    float alpha() const;
    float radius() const;
};

class TireEffects {
public:
    static constexpr float kSlipStart = 1.5f;  // m/s sideways: marks and smoke begin
    static constexpr float kSlipFull = 6.0f;   // m/s sideways: full strength
    // How hard a tire is sliding, 0..1: sideways sliding, or spinning and locking.
    static float Strength(const TireContact& w);
    // Fixed budgets: past them the oldest mark quad and the oldest puff are reused, so a run
    // of any length holds at most this much.
    static constexpr size_t kMaxSegments = 3000;
    static constexpr size_t kMaxPuffs = 500;

    TireEffects();
    // dt in game seconds; wheels not listed this step end their marks.
    void Step(float dt, const std::vector<TireContact>& wheels);
    void Clear();

    // Skid mark quads lying on the ground, four vertices each; uv.x carries the mark's
    // darkness 0..1. A ring: segment n (counting from the last Clear) sits in slot
    // n % kMaxSegments, so the newest overwrites the oldest once the ring is full.
    const std::vector<MeshVertex>& markVertices() const { return marks_; }
    // Segments written since the last Clear (more than kMaxSegments once the ring wraps).
    size_t segments() const { return segments_; }
    // Changes on every Clear, so a copy of the ring (the GPU's) knows to start over.
    uint64_t generation() const { return generation_; }
    // Oldest first.
    const std::vector<SmokePuff>& puffs() const { return puffs_; }

private:
    struct Trail {
        Vec3 lastLeft, lastRight;
        bool open = false;
        float emitCarry = 0;
    };
    void AddSegment(Trail& trail, const TireContact& w, float strength);
    void Emit(const TireContact& w, float strength, float dt, Trail& trail);
    float Random();

    std::vector<MeshVertex> marks_;
    size_t segments_ = 0;
    uint64_t generation_ = 0;
    std::map<uintptr_t, Trail> trails_;
    std::vector<SmokePuff> puffs_;
    uint32_t seed_ = 12345;
};

}  // namespace cs
