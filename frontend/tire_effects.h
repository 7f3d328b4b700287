#pragma once
// TireEffects: tire smoke and skid marks from the wheels' sideways slip. Runs on game time
// (slow motion slows the smoke) and reads wheels through TireContactSource, so it knows nothing
// of the vehicle code that fills it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render.h"

namespace cs {

class Scene;

struct TireContact {
    uintptr_t id = 0;          // stable per wheel while it lives
    Vec3 contact;              // ground contact point, world
    Vec3 right{1, 0, 0};       // wheel axle direction, world
    float sidewaysSlip = 0;    // sideways sliding speed at the contact, m/s
    float forwardSlip = 0;     // share of grip used by drive or brakes, 0..1 (1 spinning or locked)
    bool grounded = false;
    bool rear = false;
    float width = 0.22f;       // metres
};

class TireContactSource {
public:
    virtual ~TireContactSource() = default;
    virtual void Collect(const std::vector<Scene*>& scenes, std::vector<TireContact>& out) = 0;
};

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
    static constexpr size_t kMaxSegments = 3000;
    static constexpr size_t kMaxPuffs = 500;

    TireEffects();
    // dt in game seconds; wheels not listed this step end their marks.
    void Step(float dt, const std::vector<TireContact>& wheels);
    void Clear();

    // Quads lying on the ground; uv.x carries the mark's darkness 0..1.
    const std::shared_ptr<Mesh>& skidMarks() const { return marks_; }
    const std::vector<SmokePuff>& puffs() const { return puffs_; }
    size_t segments() const { return segments_; }

private:
    struct Trail {
        Vec3 lastLeft, lastRight;
        bool open = false;
        float emitCarry = 0;
    };
    void AddSegment(Trail& trail, const TireContact& w, float strength);
    void Emit(const TireContact& w, float strength, float dt, Trail& trail);
    float Random();

    std::shared_ptr<Mesh> marks_ = std::make_shared<Mesh>();
    size_t segments_ = 0;  // written so far; the ring overwrites the oldest
    std::map<uintptr_t, Trail> trails_;
    std::vector<SmokePuff> puffs_;
    uint32_t seed_ = 12345;
};

}  // namespace cs
