/*
 * Turns a car's definition and its four current figures into the numbers of a CarSheet. SheetOf
 * copies some straight through and derives three: the sprint from a stepped straight-line run, the
 * power from a sweep of the torque curve, the grip from the weaker axle. Sprint and power share
 * RevLimit, so both read the curve over the same range of revs.
 */
#include "tuning/car_sheet.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/math.h"
#include "core/vec.h"
#include "vehicle/drivetrain.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {

// The controller's drive (vehicle/drivetrain.h).
using drivetrain::kAirDensity;
using drivetrain::kGears;
using drivetrain::kRollingResistance;
using drivetrain::kRpmPerRadPerSecond;
using drivetrain::TorqueCurve;
constexpr float kDrivetrainEfficiency = drivetrain::kEfficiency;
constexpr float kWattsPerHp = 735.5f;
constexpr float kStep = 1.0f / 60;  // s: the physics step
constexpr float kGiveUpSeconds = 30;

// Stays at least 100 rpm above idle: idle 900 with a maximum of 800 gives 1000. Otherwise the idle
// floor in SprintSeconds would already meet the cut-off and the car would never pull away.
float RevLimit(const CarDefinition& car, const DriveFigures& f) { return std::max(f.maxEngineRpm, car.idleRpm + 100); }

// Full throttle from rest on the rear wheels, with the weight that moves onto them as the
// car pulls and the grip the engine may take, spun up as the controller spins it up.
float SprintSeconds(const CarDefinition& car, const DriveFigures& f, float toKmh) {
    const VehicleSettings::Preset& preset = VehicleSettings{}.preset();  // the game's default
    const float r = car.wheelRadius, m = car.massKg;
    const float top = std::max(f.topSpeedKmh, 1.0f) / 3.6f, limit = RevLimit(car, f);
    const float topRatio = limit / kRpmPerRadPerSecond * r / top;
    const float frontShare = 0.5f + car.centerOfMassForward / std::max(car.wheelbase, 0.1f);
    const float nominal = 0.5f * m * kGravity * (1 - frontShare);  // one rear tyre at rest, N
    const float mu = car.gripRear * preset.rearGripScale * car.gripLongitudinal;
    float v = 0, accel = 0, use = 0;
    size_t gear = 0;
    for (float t = 0; t < kGiveUpSeconds; t += kStep) {
        if (v * 3.6f >= toKmh) return t;
        const auto rpmIn = [&](size_t g) { return v / r * topRatio * kGears[g] * kRpmPerRadPerSecond; };
        if (gear + 1 < kGears.size() && rpmIn(gear) > 0.95f * limit) ++gear;
        const float rpm = std::max(car.idleRpm, rpmIn(gear));
        // Pull fades over the last 5% before top speed: with a top of 50 m/s, 48.75 m/s leaves
        // half.
        const float fade = Clamp01((top - v) / (0.05f * top));
        const float engine = rpm >= limit ? 0.0f
                                          : f.engineTorqueNm * TorqueCurve(rpm / limit) * topRatio * kGears[gear] *
                                                kDrivetrainEfficiency / r * fade;
        // Takes the previous step's acceleration, since this step's depends on the grip worked out
        // from this load.
        const float load = nominal + 0.5f * m * accel * car.centerOfMassHeight / std::max(car.wheelbase, 0.1f);
        const float grip = 2 * mu * Clamp(1 - car.loadSensitivity * (load / nominal - 1), 0.5f, 1.25f) * load;
        // The share of grip in use climbs by at most kStep / spinUpSeconds a step, but falls at
        // once when the engine asks for less.
        use = std::min(use + kStep / preset.spinUpSeconds,
                       std::min(engine / std::max(grip, 1.0f), preset.driveGripShare));
        const float drive = std::min(engine, use * grip);
        const float resist = kRollingResistance * m * kGravity + 0.5f * kAirDensity * car.dragAreaM2 * v * v;
        accel = (drive - resist) / m;
        v = std::max(0.0f, v + accel * kStep);
    }
    return 0;
}

// Power is torque times angular speed, sampled at each hundredth of the limit: 300 Nm at 6000 rpm
// is about 188,500 W, or 256 hp. Drivetrain losses are left out, so this is power at the engine.
float PeakPowerHp(const CarDefinition& car, const DriveFigures& f) {
    const float limit = RevLimit(car, f);
    float best = 0;
    for (int i = 1; i <= 100; ++i) {
        const float x = static_cast<float>(i) / 100;
        best = std::max(best, f.engineTorqueNm * TorqueCurve(x) * x * limit / kRpmPerRadPerSecond);
    }
    return best / kWattsPerHp;
}

}  // namespace

// Filled by position: all four fields are floats, so reordering DriveFigures would swap figures
// without a compile error.
DriveFigures FactoryFigures(const CarDefinition& car) {
    return {car.topSpeedKmh, car.engineTorqueNm, car.maxEngineRpm, car.brakeTorqueNm};
}

CarSheet SheetOf(const CarDefinition& car, const DriveFigures& now) {
    const VehicleSettings::Preset& preset = VehicleSettings{}.preset();
    CarSheet sheet;
    sheet.topSpeedKmh = now.topSpeedKmh;
    sheet.zeroTo100Seconds = SprintSeconds(car, now, 100);
    sheet.powerHp = PeakPowerHp(car, now);
    sheet.gripG = std::min(car.gripFront * preset.frontGripScale, car.gripRear * preset.rearGripScale);
    sheet.engineTorqueNm = now.engineTorqueNm;
    sheet.maxEngineRpm = now.maxEngineRpm;
    sheet.brakeTorqueNm = now.brakeTorqueNm;
    sheet.massKg = car.massKg;
    return sheet;
}

}  // namespace cs
