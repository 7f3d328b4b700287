/*
 * Turns one stored unit into a timed push on the player's car. Update reads the input; Fire checks
 * the run, spends the unit and sets boostLeft_, which alone says whether a boost burns.
 * FixedUpdate counts it down and pushes until Stop zeroes it, and Feel keeps the flame and the
 * camera in step.
 */
#include "race/nitrous.h"

#include <algorithm>

#include "common/profile_keys.h"
#include "core/input.h"
#include "core/number_format.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/ui.h"
#include "localization/texts.h"
#include "race/exhaust_flame.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/chase_camera.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

// The car of the run on this object: a boost never pushes another scene's car.
VehicleController* Nitrous::PlayerCar() const {
    const PlayManager* manager = gameObject().Get<PlayManager>();
    GameObject* car = manager ? manager->playerObj.get() : nullptr;
    return car ? car->Get<VehicleController>() : nullptr;
}

void Nitrous::Start() {
    ShowCount();
    if (nitrous_flame) nitrous_flame->SetActive(false);
    Feel(false);
}

void Nitrous::Update() {
    if (input().GetKeyDown(Key::N) || input().GetPadActionDown(PadAction::Nitrous)) Fire();
}

void Nitrous::Fire() {
    VehicleController* car = PlayerCar();
    // A paused run spends nothing.
    if (boosting() || !car || !car->canControl || profile().ReadInt(keys::Pause, 0) == 1) return;
    const int units = profile().ReadInt(keys::NitrousCount, 0);
    if (units <= 0) return;
    // The unit is spent up front: a boost cut short by a slide gives nothing back.
    profile().WriteInt(keys::NitrousCount, units - 1);
    boostLeft_ = boostSeconds;
    if (nitrous_flame) nitrous_flame->SetActive(true);
    Feel(true);
    ShowCount();
}

void Nitrous::FixedUpdate() {
    if (!boosting()) return;
    // Time comes off before the test below, so the step that reaches zero stops the boost without
    // a last push.
    boostLeft_ -= time().fixedDeltaTime();
    VehicleController* car = PlayerCar();
    auto* body = car ? car->gameObject().Get<Rigidbody>() : nullptr;
    if (!body || boostLeft_ <= 0 || car->isDrifting() || !car->canControl) {
        Stop();
        return;
    }
    // At top speed only the push pauses: the time runs on, and the push returns if the speed
    // drops.
    if (car->groundSpeedKmh() < car->maxSpeed)
        body->AddForce(car->transform().forward() * accelerationMs2, ForceMode::Acceleration);
}

void Nitrous::Stop() {
    boostLeft_ = 0;
    if (nitrous_flame) nitrous_flame->SetActive(false);
    Feel(false);
}

void Nitrous::Feel(bool burning) {
    // Putting the flame out needs no car, so it still works once the run's car has gone.
    VehicleController* car = burning ? PlayerCar() : nullptr;
    if (GameObject* holder = exhaust_flame.get())
        if (auto* flame = holder->Get<ExhaustFlame>()) {
            if (car) flame->Burn(car->gameObject());
            else flame->Out();
        }
    const PlayManager* manager = gameObject().Get<PlayManager>();
    if (ChaseCamera* camera = manager ? manager->carCamera.get() : nullptr) camera->SetBoost(burning);
}

void Nitrous::ShowCount() {
    if (!nitrous_count_text) return;
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    // A negative stored count shows as 0, in line with Fire, which refuses it.
    const int units = std::max(0, profile().ReadInt(keys::NitrousCount, 0));
    nitrous_count_text->text =
        texts::Fill(texts::In("hud.nitrous_count", language), {{"count", FormatCount(units, language)}});
}

}  // namespace cs
