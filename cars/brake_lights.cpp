/*
 * Moves a brightness level toward 0 or 1 each frame from the car's throttle input, then writes the
 * blended colour into the material Awake copied.
 */
#include "cars/brake_lights.h"

#include "core/time.h"
#include "engine/game_object.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {
constexpr float kFadeSeconds = 0.08f;  // a lamp's filament, not a switch
}  // namespace

void BrakeLights::Awake() {
    car_ = gameObject().Get<VehicleController>();
    if (MeshRenderer* r = lamps.get(); r && r->material) {
        r->material = std::make_shared<Material>(*r->material);
        r->material->color = dim;
    }
}

void BrakeLights::Update() {
    MeshRenderer* r = lamps.get();
    if (!r || !r->material) return;
    const VehicleController* car = car_.get();
    // A missing car or one without control counts as not braking, so lit lamps still fade out.
    const bool braking = car && car->canControl && car->throttleInput < -0.05f;
    // A 0.016 s frame gives a step of 0.2, about five frames per full fade.
    const float step = time().deltaTime() / kFadeSeconds;
    level_ = braking ? std::min(1.0f, level_ + step) : std::max(0.0f, level_ - step);
    const Color c{LerpF(dim.r, lit.r, level_), LerpF(dim.g, lit.g, level_), LerpF(dim.b, lit.b, level_), 1};
    r->material->color = c;
}

}  // namespace cs
