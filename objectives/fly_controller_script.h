#pragma once
// flyControllerScript: a free-flying camera. The pointer turns it (yaw about the up axis, pitch
// held within -90..90 degrees), "Vertical" moves it forward and back and "Horizontal" sideways,
// moveSpeed units per frame at full deflection (per frame, not scaled by the frame time).
#include "engine/component.h"

namespace cs {

class flyControllerScript : public Component {
    CS_COMPONENT(flyControllerScript)
public:
    float lookSpeed = 15;  // degrees per unit of pointer movement
    float moveSpeed = 15;  // units per frame
    float rotationX = 0;   // yaw, degrees
    float rotationY = 0;   // pitch, degrees

    void Update() override;
};

}  // namespace cs
