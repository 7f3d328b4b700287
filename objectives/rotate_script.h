#pragma once
// rotateScript: a spinner. Every frame it turns its object by Axis degrees about the object's
// own axes: a turn per frame, not per second (the frame rate is fixed at 60 a second here).
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class rotateScript : public Component {
    CS_COMPONENT(rotateScript)
public:
    Vec3 Axis;  // degrees per frame about x, y, z

    void Update() override {
        transform().localRotation = transform().localRotation * Quat::Euler(Axis.x, Axis.y, Axis.z);
    }
};

}  // namespace cs
