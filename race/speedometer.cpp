/*
 * Writes the car's speed to the HUD every frame, without its sign, so reversing reads as positive.
 */
#include "race/speedometer.h"

#include <cmath>
#include <string>

#include "engine/ui.h"
#include "race/play_manager.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

void Speedometer::Update() {
    GameObject* car = man ? man->playerObj.get() : nullptr;
    // The vehicle field is used only when the manager gives no car.
    const VehicleController* controller = car ? car->Get<VehicleController>() : vehicle.get();
    const float kmh = controller ? std::fabs(controller->currentSpeed()) : 0.0f;
    if (speed_text) speed_text->text = std::to_string(static_cast<int>(std::lround(kmh)));
    if (needle) needle->fillAmount = Clamp01(kmh / fullScaleKmh);
}

}  // namespace cs
