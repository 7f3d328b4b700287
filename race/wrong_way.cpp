#include "race/wrong_way.h"

#include "common/profile_keys.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/center_line.h"

namespace cs {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The nearest of the points from - span to from + span (wrapping or clamped as the line is).
long NearestAround(const CenterLine& line, Vec3 position, long from, long span, float& distanceSquared) {
    long best = from;
    distanceSquared = -1;
    for (long i = from - span; i <= from + span; ++i) {
        const long n = static_cast<long>(line.size());
        if (!line.closed && (i < 0 || i >= n)) continue;
        const float d = (line.at(i).position - position).lengthSquared();
        if (distanceSquared < 0 || d < distanceSquared) {
            distanceSquared = d;
            best = ((i % n) + n) % n;
        }
    }
    return best;
}

}  // namespace

void WrongWayWatch::Step(float dt, Vec3 velocity, Vec3 trackDirection) {
    const Vec3 travel = Flat(velocity), along = Flat(trackDirection);
    const float speed = travel.length();
    if (speed < minSpeedMs || along.lengthSquared() < 1e-8f) {
        against_ = 0;
        return;
    }
    const float cosine = Dot(travel * (1 / speed), along.normalized());
    if (cosine < againstCos) against_ += dt;
    // Once up, the sign stays through a sideways moment and goes when the car runs with the track.
    else if (!showing() || cosine > 0) against_ = 0;
}

Vec3 WrongWay::TrackDirection(const CenterLine& line, Vec3 position, long& hint) {
    const long n = static_cast<long>(line.size());
    if (n < 2) return {};
    constexpr long kSpan = 12;               // points either side of the last one (4 m apart on a track)
    constexpr float kLostSquared = 20 * 20;  // farther than this from the nearest: search the whole line
    float distanceSquared = -1;
    long nearest = hint >= 0 && hint < n ? NearestAround(line, position, hint, kSpan, distanceSquared) : -1;
    if (nearest < 0 || distanceSquared > kLostSquared)
        nearest = NearestAround(line, position, n / 2, n / 2 + 1, distanceSquared);
    hint = nearest;
    // Across the point: the line's own direction there, also at either end of an open line.
    const Vec3 direction = Flat(line.at(nearest + 1).position - line.at(nearest - 1).position);
    return direction.lengthSquared() > 1e-8f ? direction.normalized() : Vec3{};
}

void WrongWay::Start() {
    line_ = scene().FindObjectOfType<CenterLine>();
    Show(false);
}

void WrongWay::Update() {
    const PlayManager* manager = man.get();
    GameObject* car = manager ? manager->playerObj.get() : nullptr;
    const Rigidbody* body = car ? car->Get<Rigidbody>() : nullptr;
    const CenterLine* line = line_.get();
    // A decided run shows its result, not where the car points.
    if (!body || !line || manager->result() != PlayManager::RunResult::Open) {
        watch.Reset();
        Show(false);
        return;
    }
    const Vec3 position = car->transform.position();
    watch.Step(time().deltaTime(), body->velocity(), TrackDirection(*line, position, hint_));
    // The pause box stands alone; the sign is back on the next frame of the run.
    Show(watch.showing() && profile().ReadInt(keys::Pause, 0) != 1);
}

void WrongWay::Show(bool shown) {
    if (GameObject* sign = wrong_way_sign.get(); sign && sign->activeSelf() != shown) sign->SetActive(shown);
}

}  // namespace cs
