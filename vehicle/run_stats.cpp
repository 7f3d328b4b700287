/*
 * Totals grow on the fixed step and are only copied, rounded, to the report each frame, so frame
 * rate does not change the sampling.
 */
#include "vehicle/run_stats.h"

#include <cmath>

#include "common/tags.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {
double Hundredths(double v) { return std::round(v * 100) / 100; }
}  // namespace

void RunStats::Awake() {
    if (!vehicle) vehicle = gameObject().Get<VehicleController>();
}

void RunStats::FixedUpdate() {
    const Vec3 p = transform().position();
    // The first step has no earlier position to measure from, so it adds nothing.
    if (placed_) distance_ += Distance(p, last_);
    last_ = p;
    placed_ = true;
    if (const VehicleController* car = vehicle.get()) {
        // Speed is signed along the heading: reversing at -20 counts as 20, while sideways sliding
        // adds nothing.
        maxSpeed_ = std::max(maxSpeed_, static_cast<double>(std::fabs(car->currentSpeed())));
        if (car->isDrifting()) drift_ += time().fixedDeltaTime();
    }
}

void RunStats::Update() {
    if (gameObject().tag != tags::Player) return;
    RunReport& report = Component::report();
    report.Set("distance_m", Hundredths(distance_));
    report.Set("max_speed_kmh", Hundredths(maxSpeed_));
    report.Set("drift_seconds", Hundredths(drift_));
}

}  // namespace cs
