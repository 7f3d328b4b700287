#pragma once
// RunStats: the run's figures for --report, kept by the player's car (tag "Player"):
// distance_m (metres driven on or off the ground), max_speed_kmh and drift_seconds (game
// seconds spent drifting). Written to engine().report() every frame, rounded to hundredths
// so the printed text is the same on every run with the same input.
#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class VehicleController;

class RunStats : public Component {
    CS_COMPONENT(RunStats)
public:
    Ref<VehicleController> vehicle;  // found on this object when left empty

    double distanceMetres() const { return distance_; }
    double maxSpeedKmh() const { return maxSpeed_; }
    double driftSeconds() const { return drift_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool placed_ = false;
    Vec3 last_;
    double distance_ = 0;
    double maxSpeed_ = 0;
    double drift_ = 0;
};

}  // namespace cs
