#pragma once
// CameraFadeable: marks a prop the chase camera sees through rather than stops at (gates,
// flags, poles, rings, crates): every mesh on its object and below fades while it stands
// between the camera and the car or close to the camera, and comes back once clear. The
// track builder adds it; the camera collects the marked props once, when it starts.
#include "engine/component.h"

namespace cs {

class CameraFadeable : public Component {
    CS_COMPONENT(CameraFadeable)
public:
    float fadedOpacity = 0.2f;  // 0..1 its meshes ease down to while in the way
};

}  // namespace cs
