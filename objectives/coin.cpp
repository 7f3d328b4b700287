/*
 * Spins a coin, draws it to the player's car within the magnet radius and pays it into the run's
 * counter on contact. Update and OnTriggerEnter both reach that counter through Counter(), and
 * taken_ ends the coin's part in either.
 */
#include "objectives/coin.h"

#include <algorithm>

#include "common/tags.h"
#include "core/time.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "race/play_manager.h"
#include "race/run_coins.h"

namespace cs {

void Coin::Start() { man_ = scene().FindObjectOfType<PlayManager>(); }

// Looks again on each call until the counter is found, so one added after Start is still picked
// up.
RunCoins* Coin::Counter() const {
    if (RunCoins* known = counter_.get()) return known;
    PlayManager* manager = man_.get();
    RunCoins* found = manager ? manager->gameObject().Get<RunCoins>() : nullptr;
    if (found) counter_ = Ref<RunCoins>(found);
    return found;
}

void Coin::Update() {
    const float dt = time().deltaTime();
    const float stepDeg = spinDegPerS * dt;
    if (!spinStepMade_ || stepDeg != spinStepDeg_) {
        spinStep_ = Quat::Euler(0, stepDeg, 0);
        spinStepDeg_ = stepDeg;
        spinStepMade_ = true;
    }
    transform().localRotation = transform().localRotation * spinStep_;
    PlayManager* manager = man_.get();
    GameObject* car = manager ? manager->playerObj.get() : nullptr;
    const RunCoins* counter = Counter();
    if (!car || !counter || taken_) return;
    const Vec3 toCar = car->transform.position() + Vec3{0, 0.5f, 0} - transform().position();
    const float distance = toCar.length();
    if (distance > counter->magnetRadiusM() || distance < 1e-3f) return;
    // Capping the step at the distance prevents overshoot: at 30 m/s and 0.02 s it is 0.6 m, but
    // only 0.4 m from 0.4 m away.
    transform().SetPosition(transform().position() + toCar * (std::min(distance, flySpeedMs * dt) / distance));
}

void Coin::OnTriggerEnter(Collider& other) {
    if (taken_ || !tags::IsCarTag(other.gameObject().tag)) return;
    RunCoins* counter = Counter();
    if (!counter) return;
    // Set before collecting, because another car collider may enter before the destroyed coin is
    // flushed.
    taken_ = true;
    counter->Collect(value);
    scene().Destroy(gameObject());
}

}  // namespace cs
