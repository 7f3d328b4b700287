#pragma once
// controls: brings up the on-screen driving buttons when a track scene starts, and steers by
// tilting the device while the tilt scheme is chosen (the in-race settings' Setting_panel):
// then the on-screen wheel turns with the device, and the car follows the wheel as it
// follows a finger on it. Without an accelerometer the tilt scheme does nothing (its button
// is hidden) and the wheel keeps still.
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class controls : public Component {
    CS_COMPONENT(controls)
public:
    Ref<GameObject> gas, brake, left, right, camera_btn, handbrake, pause;
    // The group that holds the on-screen driving controls; shown now and again a second
    // later, after the car has been spawned and bound to it.
    Ref<GameObject> mobileButtons;
    Ref<GameObject> steering;  // the on-screen wheel, which the tilt turns
    CS_FIELDS(gas, brake, left, right, camera_btn, handbrake, pause, mobileButtons, steering)

    bool tilt = false;  // the tilt scheme is in use

    // Degrees of the device's roll that turn the wheel fully.
    static constexpr float kFullTiltDeg = 35;

    void Start() override;
    void Update() override;

private:
    Routine ShowAgain();
};

// The wheel's turn, -1 (left) .. 1 (right), for an accelerometer reading of a device held
// sideways, screen to the player, either way round: rolling it clockwise, as a steering
// wheel turns right, steers right. 0 when the reading says nothing of the roll.
float TiltSteer(Vec3 accelerometer);

}  // namespace cs
