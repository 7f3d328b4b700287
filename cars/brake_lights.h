#pragma once
// BrakeLights: a car's tail lights brighten while its driver holds the brake (the pedal
// that slows the car and, stopped, backs it up) and dim again when it is let go. The car
// lights its own copy of the lamps' material, taken when it wakes, so a car braking never
// lights another car's lamps, a copy of the same model included.
#include <memory>

#include "core/ref.h"
#include "engine/component.h"
#include "engine/render.h"

namespace cs {

class VehicleController;

class BrakeLights : public Component {
    CS_COMPONENT(BrakeLights)
public:
    Ref<MeshRenderer> lamps;  // the tail lights, on the car's body
    Color dim = Color::Rgb(125, 10, 14);
    Color lit = Color::Rgb(255, 52, 48);

    void Awake() override;
    void Update() override;
    // 0 dim .. 1 fully lit.
    float level() const { return level_; }

private:
    Ref<VehicleController> car_;
    float level_ = 0;
};

}  // namespace cs
