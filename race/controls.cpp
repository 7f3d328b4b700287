#include "race/controls.h"

#include <cmath>

#include "core/input.h"
#include "core/math.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cs {

float TiltSteer(Vec3 a) {
    // Held sideways, gravity lies along the device's x axis (+x up with its top to the
    // left, -x the other way round); rolling it clockwise turns that up direction toward +y
    // (or -y): the roll is the angle between them.
    const float up = a.x >= 0 ? 1.0f : -1.0f;
    const float along = up * a.x, across = up * a.y;
    if (along * along + across * across < 1) return 0;
    const float rollDeg = std::atan2(across, along) * kRadToDeg;
    return Clamp(rollDeg / controls::kFullTiltDeg, -1, 1);
}

void controls::Start() {
    for (Ref<GameObject>* button : {&gas, &brake, &left, &right, &camera_btn, &handbrake, &pause})
        if (*button) (*button)->SetActive(true);
    if (mobileButtons) mobileButtons->SetActive(true);
    StartRoutine(ShowAgain());
}

void controls::Update() {
    if (!tilt || !steering) return;
    const std::optional<Vec3>& reading = input().accelerometer;
    if (Slider* wheel = steering->Get<Slider>(); wheel && reading) wheel->SetValue(TiltSteer(*reading));
}

Routine controls::ShowAgain() {
    co_await WaitForSeconds(1.0f);
    if (mobileButtons) mobileButtons->SetActive(true);
}

}  // namespace cs
