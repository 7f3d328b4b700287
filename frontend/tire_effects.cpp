/*
 * Turns each step's wheel contacts into skid mark quads and smoke puffs. Step rates how hard every
 * wheel slides, extends that wheel's trail and emits smoke in proportion, then ages all puffs.
 * Trails carry the last mark edge and the unspent fraction of a puff from one step to the next.
 */
#include "frontend/tire_effects.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
constexpr float kSegmentLength = 0.25f;  // metres between mark vertices
constexpr float kLift = 0.015f;          // above the road, against z-fighting
constexpr float kPuffsPerSecond = 18;
}  // namespace

float SmokePuff::alpha() const {
    const float t = Clamp01(age / life);
    // Fades in over the first eighth of the life, then out with the square of what remains,
    // reaching zero at the end.
    return 0.32f * std::min(1.0f, t * 8) * (1 - t) * (1 - t);
}

// The square root makes growth fast at first: 0.6 of size at birth, 1.9 at a quarter of the life,
// 3.2 at the end.
float SmokePuff::radius() const { return size * (0.6f + 2.6f * std::sqrt(Clamp01(age / life))); }

TireEffects::TireEffects() {
    marks_.reserve(kMaxSegments * 4);
    puffs_.reserve(kMaxPuffs);
}

float TireEffects::Strength(const TireContact& w) {
    if (!w.grounded) return 0;
    // Sliding at 3.75 m/s gives (3.75 - 1.5) / 4.5 = 0.5.
    const float side = Clamp01((std::abs(w.sidewaysSlip) - kSlipStart) / (kSlipFull - kSlipStart));
    const float spin = Clamp01((w.forwardSlip - 0.9f) / 0.1f) * 0.8f;
    return std::max(side, spin);
}

float TireEffects::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void TireEffects::Clear() {
    marks_.clear();
    segments_ = 0;
    ++generation_;
    trails_.clear();
    puffs_.clear();
}

void TireEffects::AddSegment(Trail& trail, const TireContact& w, float strength) {
    const Vec3 half = w.right * (w.width * 0.5f);
    const Vec3 lift{0, kLift, 0};
    const Vec3 left = w.contact - half + lift, right = w.contact + half + lift;
    if (!trail.open) {
        // The first contact only records an edge to start from; the quad follows once the wheel
        // has moved far enough.
        trail = {left, right, true, trail.emitCarry};
        return;
    }
    // The stored edge stays put on this return, so short steps add up: at 0.1 m per step, the
    // third one writes a quad.
    if (Distance(left, trail.lastLeft) < kSegmentLength) return;
    const Vec2 uv{strength, 0};
    const MeshVertex quad[4] = {{trail.lastLeft, {0, 1, 0}, uv},
                                {trail.lastRight, {0, 1, 0}, uv},
                                {right, {0, 1, 0}, uv},
                                {left, {0, 1, 0}, uv}};
    const size_t slot = segments_ % kMaxSegments;
    // While the ring fills, the slot is also the end of the vector, so appending lands in the
    // right place.
    if (marks_.size() < kMaxSegments * 4) marks_.insert(marks_.end(), std::begin(quad), std::end(quad));
    else std::copy(std::begin(quad), std::end(quad), marks_.begin() + static_cast<ptrdiff_t>(slot * 4));
    ++segments_;
    trail.lastLeft = left;
    trail.lastRight = right;
}

void TireEffects::Emit(const TireContact& w, float strength, float dt, Trail& trail) {
    // At strength 0.5 and 60 steps a second this adds 0.15, so the seventh step emits a puff and
    // keeps 0.05.
    trail.emitCarry += kPuffsPerSecond * strength * dt;
    while (trail.emitCarry >= 1) {
        trail.emitCarry -= 1;
        if (puffs_.size() >= kMaxPuffs) puffs_.erase(puffs_.begin());
        SmokePuff p;
        p.position = w.contact + Vec3{(Random() - 0.5f) * 0.3f, 0.15f, (Random() - 0.5f) * 0.3f};
        p.velocity = {(Random() - 0.5f) * 0.8f, 0.4f + Random() * 0.6f, (Random() - 0.5f) * 0.8f};
        p.life = 1.4f + Random() * 1.2f;
        p.size = 0.35f + Random() * 0.2f;
        puffs_.push_back(p);
    }
}

void TireEffects::Step(float dt, const std::vector<TireContact>& wheels) {
    std::map<uintptr_t, Trail> next;
    for (const TireContact& w : wheels) {
        Trail trail = trails_.count(w.id) ? trails_[w.id] : Trail{};
        const float strength = Strength(w);
        if (strength > 0) {
            // The floor of 0.25 keeps the faintest slide visible.
            AddSegment(trail, w, 0.25f + 0.75f * strength);
            if (dt > 0) Emit(w, strength, dt, trail);
        } else {
            // Closing the trail stops the next slide from being joined to this one by a long quad.
            trail.open = false;
        }
        next[w.id] = trail;
    }
    // Wheels absent from this step's list are dropped with their trails.
    trails_.swap(next);

    for (SmokePuff& p : puffs_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // The exponential makes drag independent of step length, while the added lift settles the
        // rise near 0.25 / 1.2 = 0.21 m/s.
        p.velocity = p.velocity * std::exp(-1.2f * dt) + Vec3{0, 0.25f * dt, 0};
    }
    std::erase_if(puffs_, [](const SmokePuff& p) { return p.age >= p.life; });
}

}  // namespace cs
