#pragma once
// controls: brings up the on-screen driving buttons when a track scene starts.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class controls : public Component {
    CS_COMPONENT(controls)
public:
    Ref<GameObject> gas, brake, left, right, camera_btn, handbrake, pause;
    // The group that holds the on-screen driving controls; shown now and again a second
    // later, after the car has been spawned and bound to it.
    Ref<GameObject> mobileButtons;
    CS_FIELDS(gas, brake, left, right, camera_btn, handbrake, pause, mobileButtons)

    void Start() override;

private:
    Routine ShowAgain();
};

}  // namespace cs
