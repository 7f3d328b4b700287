/*
 * Measures a car by driving it in simulation rather than by working the figures out from its data.
 * Each test run builds its own DriftRig, calls TakeWheel, sets the inputs and steps frames until a
 * speed, time or distance limit ends it, so no run inherits another's motion. Frame counts and
 * per-frame sums take 60 frames as one second, so they depend on the rig stepping at that rate.
 */
#include "handling/car_figures.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>
#include <utility>

#include "engine/game_object.h"
#include "handling/drift_rig.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {
constexpr float kSkidpadRadius = 30;
}  // namespace

namespace {
// Full throttle from `fromKmh` (0: standing) until `toKmh`; 0 when not reached in 30 s.
float AccelerationSeconds(int carIndex, const UpgradeLevels& upgrades, float fromKmh, float toKmh) {
    DriftRig rig(carIndex, upgrades);
    rig.TakeWheel();
    if (fromKmh > 0) rig.Launch(fromKmh);
    rig.car().throttleInput = 1;
    // Read after the launch, so only the pull itself is timed. Speed is checked between frames, so
    // the result is a whole number of them.
    const double start = rig.seconds();
    while (rig.forwardSpeedKmh() < toKmh) {
        if (rig.seconds() - start > 30) return 0;
        rig.Frame();
    }
    return static_cast<float>(rig.seconds() - start);
}
}  // namespace

float ZeroTo100Seconds(int carIndex, const UpgradeLevels& upgrades) {
    return AccelerationSeconds(carIndex, upgrades, 0, 100);
}

float From80To120Seconds(int carIndex, const UpgradeLevels& upgrades) {
    return AccelerationSeconds(carIndex, upgrades, 80, 120);
}

float TopSpeedKmh(int carIndex, const UpgradeLevels& upgrades) {
    DriftRig rig(carIndex, upgrades);
    rig.TakeWheel();
    rig.car().throttleInput = 1;
    rig.Seconds(90);
    // The speed at the end of the 90 s, not the highest on the way.
    return rig.forwardSpeedKmh();
}

float Brake100Metres(int carIndex, const UpgradeLevels& upgrades) {
    DriftRig rig(carIndex, upgrades);
    rig.TakeWheel();
    rig.Launch(100);
    rig.car().throttleInput = -1;
    const Vec3 start = rig.position();
    // Held at -1, the throttle would carry on into reverse, so the run ends once forward speed is
    // down to 0.5 km/h. After 20 s it gives up and the distance so far is returned.
    for (int i = 0; i < 60 * 20 && rig.forwardSpeedKmh() > 0.5f; ++i) rig.Frame();
    return Distance(start, rig.position());
}

float SkidpadG(int carIndex) {
    DriftRig rig(carIndex);
    rig.TakeWheel();
    VehicleController& car = rig.car();
    const Transform& t = car.transform();
    // The circle's centre lies to the car's left; the car starts on it, running tangent to it.
    const Vec3 centre = t.position() - t.right() * kSkidpadRadius;
    float targetKmh = 40;
    rig.Launch(targetKmh);
    std::deque<float> window;
    float best = 0;
    for (int i = 0; i < 60 * 240; ++i) {
        const Vec3 p = rig.position();
        const Vec3 out = Vec3{p.x - centre.x, 0, p.z - centre.z};
        const float r = out.length();
        const float error = r - kSkidpadRadius;
        // Over 3 m off, the car has lost the circle; the best figure so far stands.
        if (std::fabs(error) > 3) break;
        // Aim at a point on the circle 8 m ahead (anticlockwise seen from above: turning left).
        const Vec3 radial = out / std::max(r, 0.01f);
        const Vec3 tangent = Cross(radial, Vec3::Up());
        const float ahead = 8 / kSkidpadRadius;
        const Vec3 aim = centre + (radial * std::cos(ahead) + tangent * std::sin(ahead)) * kSkidpadRadius;
        const Vec3 local = t.InverseTransformPoint(aim);
        const float alpha = std::atan2(local.x, local.z);
        const float wheelbase = car.definition.wheelbase;
        // Three terms in degrees, negative to the left. The first steers at the aim point and
        // comes to about atan(wheelbase / 30) on the circle without slide. The second adds 0.8
        // degrees per degree of slide. The third pulls back to the line: 0.5 m too wide gives 3
        // degrees more left.
        const float steerDeg =
            std::atan(2 * wheelbase * std::sin(alpha) / 8) * kRadToDeg + 0.8f * rig.slideDeg() - 6 * error;
        car.steerInput = Clamp(steerDeg / car.definition.steerLockDeg, -1, 1);
        const float v = rig.groundSpeedKmh();
        // Full from 3.4 km/h below the target, 0.15 on it, shut from 0.6 km/h above; it never goes
        // negative.
        car.throttleInput = Clamp(0.25f * (targetKmh - v) + 0.15f, 0, 1);
        rig.Frame();
        targetKmh += 0.5f / 60;

        const float ms = rig.groundSpeedKmh() / 3.6f;
        // At 50 km/h on 30 m, 13.9 m/s gives about 0.66 g. The -1 marks a frame 1 m or more off
        // the line and rules out each window holding it.
        window.push_back(std::fabs(error) < 1 ? ms * ms / (r * kGravity) : -1);
        if (window.size() > 120) window.pop_front();
        // Only two unbroken seconds on the line count, so a brief peak does not; without them the
        // result stays 0.
        if (window.size() == 120 && std::all_of(window.begin(), window.end(), [](float g) { return g >= 0; })) {
            float sum = 0;
            for (float g : window) sum += g;
            best = std::max(best, sum / 120);
        }
    }
    return best;
}

namespace {

// Rolls with the throttle shut until the car stands (under 0.1 km/h) or a minute passes;
// metres rolled, and the hardest deceleration of the last second in g, over the frames that
// start faster than a walking crawl (the step that takes the last centimetres a second off
// is not a jolt anyone feels).
constexpr float kJoltFromSpeed = 0.5f / 3.6f;
std::pair<float, float> RollToAStop(DriftRig& rig) {
    rig.car().throttleInput = 0;
    const Vec3 start = rig.position();
    std::deque<float> decel;
    float last = rig.groundSpeedKmh() / 3.6f;
    for (int i = 0; i < 60 * 60 && last > 0.1f / 3.6f; ++i) {
        rig.Frame();
        const float now = rig.groundSpeedKmh() / 3.6f;
        // Speed lost in one frame, times 60: 0.1 m/s lost is 6 m/s², about 0.6 g.
        if (last > kJoltFromSpeed) decel.push_back((last - now) * 60 / kGravity);
        if (decel.size() > 60) decel.pop_front();
        last = now;
    }
    return {Distance(start, rig.position()), decel.empty() ? 0 : *std::max_element(decel.begin(), decel.end())};
}

}  // namespace

RollingFigures MeasureRollingFigures(int carIndex) {
    RollingFigures f;
    {
        DriftRig rig(carIndex);
        rig.TakeWheel();
        rig.Launch(20);
        std::tie(f.coastFrom20Metres, f.stopJoltG) = RollToAStop(rig);
    }
    {
        DriftRig rig(carIndex);
        rig.TakeWheel();
        rig.car().throttleInput = -1;
        rig.Seconds(3);
        f.rollAfterReverseMetres = RollToAStop(rig).first;
    }
    // Tries 5 %, 10 % and so on from standing, with three seconds to reach 2 km/h. The first
    // success ends the loop; if full throttle fails too, the field keeps its 0.
    for (int step = 1; step <= 20 && f.leastMovingThrottle == 0; ++step) {
        DriftRig rig(carIndex);
        rig.TakeWheel();
        rig.car().throttleInput = 0.05f * static_cast<float>(step);
        for (int i = 0; i < 180 && rig.groundSpeedKmh() < 2; ++i) rig.Frame();
        if (rig.groundSpeedKmh() >= 2) f.leastMovingThrottle = 0.05f * static_cast<float>(step);
    }
    return f;
}

CarFigures MeasureCarFigures(int carIndex, const UpgradeLevels& upgrades) {
    // Filled by position, so the order must match the fields of CarFigures. SkidpadG takes no
    // upgrades, so its figure does not vary with them.
    return {ZeroTo100Seconds(carIndex, upgrades), From80To120Seconds(carIndex, upgrades),
            Brake100Metres(carIndex, upgrades), SkidpadG(carIndex), TopSpeedKmh(carIndex, upgrades)};
}

}  // namespace cs
