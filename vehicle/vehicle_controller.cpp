#include "vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "core/time.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/raycast.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "vehicle/drivetrain.h"
#include "vehicle/vehicle_settings.h"
#include "vehicle/wheel_collider.h"

namespace cs {

namespace {

using drivetrain::kAirDensity;
using drivetrain::kGears;
using drivetrain::kRollingResistance;
using drivetrain::kRpmPerRadPerSecond;
using drivetrain::TorqueCurve;
constexpr float kDrivetrainEfficiency = drivetrain::kEfficiency;
constexpr float kReverseGear = 2.6f;
constexpr float kReverseTopSpeed = 25 / 3.6f;  // m/s
// A car asked for no throttle is eased to a stop below kHoldSpeed, the braking growing to
// kStopBrake x tire load, and held at rest with up to kHoldGrip x tire load (a slope of 16
// degrees), so it neither creeps away nor stops with a jolt.
constexpr float kHoldSpeed = 1.0f;  // m/s
constexpr float kStopBrake = 0.1f;
constexpr float kRestSpeed = 0.05f;  // m/s
constexpr float kHoldGrip = 0.3f;
// Beyond this angle off its travel (or rolling backwards) a car is spinning, not drifting.
constexpr float kSpunDeg = 100;
// Slower than this over the ground a car is not drifting, whatever its angle.
constexpr float kDriftMinSpeed = 25 / 3.6f;  // m/s
// A tire's grip turns with its slip, and it takes much less slip along it than across it to
// reach its grip (its slip is stiffer that way): the sideways slip counts this much against
// the spin the engine adds.
constexpr float kSideSlipShare = 0.2f;
// A rear axle sliding further than this is a slide: its driven tires spin as the pedal asks,
// until the slide has closed under kSpinningEndsDeg, so a small slide on a little throttle
// stays a slide while a grip corner under power never starts one.
constexpr float kSpinningSlipDeg = 10;
constexpr float kSpinningEndsDeg = 4;
// How a sliding rear's looseness follows the pedal: pedal^this of the way to the loosest.
constexpr float kLooseTailExponent = 0.1f;
// Let go, a rear wheel the handbrake locked takes this long to roll with the road again.
constexpr float kRearSpinUpSeconds = 0.25f;

// Sideways force over tire load per unit of grip, for a slip angle in radians (Pacejka's
// magic formula: peak near 8 degrees, about 85% of it left at 60 degrees).
float LateralCurve(float alpha) {
    constexpr float B = 12, C = 1.4f, E = -0.5f;
    const float bx = B * alpha;
    return std::sin(C * std::atan(bx - E * (bx - std::atan(bx))));
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

constexpr float kPeakSlipRad = 8 * kDegToRad;      // where the lateral curve peaks
constexpr float kSlidingSlipRad = 18 * kDegToRad;  // a tire this far past it slides

float SmoothStep(float from, float to, float x) {
    const float t = Clamp01((x - from) / (to - from));
    return t * t * (3 - 2 * t);
}

// Angle from the heading to a velocity over the whole circle, degrees, + to the right; 0 for a
// point that hardly moves.
float TravelAngleDeg(Vec3 v, Vec3 forward, Vec3 right) {
    const float along = Dot(v, forward), side = Dot(v, right);
    if (along * along + side * side < 0.25f) return 0;
    return std::atan2(side, along) * kRadToDeg;
}

}  // namespace

struct VehicleController::WheelFrame {
    bool grounded = false;
    Vec3 point, normal, forward, side;
    float vLon = 0, vLat = 0;
    float load = 0;
};

// What the drivetrain and the brakes ask of one tire this step, N.
struct VehicleController::TireInput {
    float drive = 0;        // along the tire, + forward
    float brake = 0;        // against the rolling direction
    float engineBrake = 0;  // against the rolling direction, driven wheels with the throttle shut
    bool hold = false;      // no throttle asked: a car about to stop is held
};

void VehicleController::ApplyDefinition(const CarDefinition& car) {
    definition = car;
    maxSpeed = car.topSpeedKmh;
    engineTorque = car.engineTorqueNm;
    maxEngineRPM = car.maxEngineRpm;
    brakeTorque = car.brakeTorqueNm;
}

void VehicleController::Awake() {
    if (!body) body = gameObject().Get<Rigidbody>();
    static constexpr const char* kNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (size_t i = 0; i < 4; ++i)
        if (!wheels[i])
            if (GameObject* child = gameObject().FindChild(kNames[i])) wheels[i] = child->Get<WheelCollider>();
}

float VehicleController::currentSpeed() const {
    const Rigidbody* rb = body.get();
    return rb ? Dot(rb->velocity(), transform().forward()) * 3.6f : 0;
}

float VehicleController::groundSpeedKmh() const {
    const Rigidbody* rb = body.get();
    if (!rb) return 0;
    const Vec3 v = rb->velocity();
    return Vec3{v.x, 0, v.z}.length() * 3.6f;
}

void VehicleController::SetCurrentSpeed(float kmh) {
    Rigidbody* rb = body.get();
    if (!rb) return;
    rb->SetAngularVelocity({});
    rb->SetVelocity(kmh == 0 ? Vec3{} : transform().forward() * (kmh / 3.6f));
}

int VehicleController::groundedWheels() const {
    int n = 0;
    for (const auto& w : wheels)
        if (w && w->isGrounded()) ++n;
    return n;
}

void VehicleController::UpdateSteering(float dt) {
    const float lock = definition.steerLockDeg;
    const float target = Clamp(canControl ? steerInput : 0.0f, -1, 1) * lock;
    // A rack turns to full lock in 0.2 s and returns to centre in 0.1 s.
    const bool returning = std::fabs(target) < std::fabs(steerDeg_) || target * steerDeg_ < 0;
    const float rate = lock / (returning ? 0.1f : 0.2f);
    steerDeg_ = MoveTowards(steerDeg_, target, rate * dt);
}

void VehicleController::SenseWheel(WheelCollider& w, WheelFrame& f) {
    WheelState& s = w.state;
    const Transform& t = transform();
    const Vec3 up = t.up();
    const Vec3 origin = t.TransformPoint(w.hardpoint);
    const float travel = definition.suspensionTravel;
    const float reach = travel + w.radius;
    RaycastHit hit;
    RaycastOptions options;
    options.ignore = &gameObject();
    // A wall is never road: a wheel over one (the car thrown against it) finds no ground there,
    // so the suspension cannot lift the car onto the wall's top or up its face.
    options.passTag = tags::Wall;
    s.steerAngleDeg = w.front ? steerDeg_ : 0;
    f.grounded = Raycast(scene(), origin, -up, reach, hit, options) && Dot(hit.normal, up) > 0.3f;
    s.grounded = f.grounded;
    if (!f.grounded) {
        s.compression = 0;
        s.load = 0;
        s.slipAngleDeg = 0;
        s.sidewaysSlip = 0;
        s.forwardSlip = 0;
        return;
    }
    const float compression = reach - hit.distance;
    // How fast the spring closes: the hardpoint's speed toward the ground, so a wheel that
    // lands feels the body's fall rather than a jump in compression.
    const float speed = -Dot(body->GetPointVelocity(origin), up);
    // Spring and damper that only push; a stiff bump stop over the last 15% of travel.
    float spring = definition.springRate * std::min(compression, travel);
    const float stop = 0.85f * travel;
    if (compression > stop) spring += 8 * definition.springRate * (compression - stop);
    const float damper = speed * (speed > 0 ? definition.damperBump : definition.damperRebound);
    f.load = std::max(0.0f, spring + damper);
    s.compression = compression;
    s.contactPoint = hit.point;
    s.contactNormal = hit.normal;
    f.point = hit.point;
    f.normal = hit.normal;
    const Vec3 heading = Quat::AngleAxis(s.steerAngleDeg, up) * t.forward();
    f.forward = (heading - hit.normal * Dot(heading, hit.normal)).normalized();
    f.side = Cross(hit.normal, f.forward).normalized();
    const Vec3 v = body->GetPointVelocity(hit.point);
    f.vLon = Dot(v, f.forward);
    f.vLat = Dot(v, f.side);
}

float VehicleController::GearRatio() const {
    const float topSpeed = std::max(maxSpeed, 1.0f) / 3.6f;
    const float revLimit = std::max(maxEngineRPM, definition.idleRpm + 100);
    const float topRatio = revLimit / kRpmPerRadPerSecond * definition.wheelRadius / topSpeed;
    return topRatio * (gear_ < 0 ? kReverseGear : kGears[static_cast<size_t>(gear_)]);
}

float VehicleController::DriveForce(float throttle, float forwardSpeed) {
    const float r = definition.wheelRadius;
    const float topSpeed = std::max(maxSpeed, 1.0f) / 3.6f;
    const float revLimit = std::max(maxEngineRPM, definition.idleRpm + 100);
    const bool reverse = gear_ < 0;
    const float ratio = GearRatio();
    const float rpm = std::max(definition.idleRpm, std::fabs(forwardSpeed) / r * ratio * kRpmPerRadPerSecond);
    rpm_ = engineRunning ? std::min(rpm, revLimit) : 0;
    if (!engineRunning || throttle == 0 || rpm >= revLimit) return 0;
    // The throttle fades over the last 5% of top speed, so the car settles on it.
    const float limit = reverse ? kReverseTopSpeed : topSpeed;
    const float fade = Clamp01((limit - std::fabs(forwardSpeed)) / (0.05f * limit));
    const float torque = engineTorque * TorqueCurve(rpm / revLimit);
    return throttle * torque * ratio * kDrivetrainEfficiency / r * fade;
}

float VehicleController::EngineBrakeForce(float forwardSpeed) const {
    if (!engineRunning) return 0;
    const float r = definition.wheelRadius;
    const float revLimit = std::max(maxEngineRPM, definition.idleRpm + 100);
    const float ratio = GearRatio();
    const float rpm = std::fabs(forwardSpeed) / r * ratio * kRpmPerRadPerSecond;
    // Friction and pumping grow with rpm; at a walking pace the clutch lets the wheels go.
    const float engaged = Clamp01(std::fabs(forwardSpeed) / kHoldSpeed);
    const float torque = definition.engineBrakeShare * engineTorque * (0.3f + 0.7f * std::min(rpm / revLimit, 1.0f));
    return engaged * torque * ratio / r;
}

void VehicleController::UpdateGear(float forwardSpeed) {
    const float r = definition.wheelRadius;
    const float topSpeed = std::max(maxSpeed, 1.0f) / 3.6f;
    const float revLimit = std::max(maxEngineRPM, definition.idleRpm + 100);
    const float topRatio = revLimit / kRpmPerRadPerSecond * r / topSpeed;
    const float throttle = canControl ? throttleInput : 0;
    if (throttle < 0 && forwardSpeed < 1) {
        gear_ = -1;
        return;
    }
    if (gear_ < 0) gear_ = 0;
    const auto rpmIn = [&](int g) {
        return std::fabs(forwardSpeed) / r * topRatio * kGears[static_cast<size_t>(g)] * kRpmPerRadPerSecond;
    };
    const int top = static_cast<int>(kGears.size()) - 1;
    if (gear_ < top && rpmIn(gear_) > 0.95f * revLimit) ++gear_;
    else if (gear_ > 0 && rpmIn(gear_ - 1) < 0.7f * revLimit) --gear_;
}

float VehicleController::TireGrip(const WheelCollider& w, float load) const {
    const VehicleSettings::Preset& preset = VehicleSettings::Instance().preset();
    const float mu =
        w.front ? definition.gripFront * preset.frontGripScale : definition.gripRear * preset.rearGripScale;
    // Static load of one tire of this axle.
    const float frontShare = 0.5f + definition.centerOfMassForward / std::max(definition.wheelbase, 0.1f);
    const float nominal = 0.5f * definition.massKg * kGravity * (w.front ? frontShare : 1 - frontShare);
    const float over = load / std::max(nominal, 1.0f) - 1;
    return mu * Clamp(1 - definition.loadSensitivity * over, 0.5f, 1.25f);
}

void VehicleController::ApplyTire(size_t index, WheelFrame& f, const TireInput& in, float dt) {
    WheelCollider& w = *wheels[index];
    WheelState& s = w.state;
    const VehicleSettings::Preset& preset = VehicleSettings::Instance().preset();
    const float handbrake = !w.front ? rearLock_ : 0.0f;
    const float sideGrip = TireGrip(w, f.load) * f.load;            // N
    const float rollGrip = sideGrip * definition.gripLongitudinal;  // N

    const float alpha = std::atan2(f.vLat, std::max(std::fabs(f.vLon), 0.5f));
    s.slipAngleDeg = alpha * kRadToDeg;
    s.sidewaysSlip = f.vLat;
    // A rear tire sliding well past its peak grips less than one at it (sliding friction is
    // lower than static): the preset's drop, growing from the peak to a wide slide. A corner
    // taken on grip never reaches it; a drift lives on it.
    const float slideDrop =
        w.front ? 0.0f : preset.rearSlideDrop * SmoothStep(kPeakSlipRad, kSlidingSlipRad, std::fabs(alpha));
    float lateral = -Sign(alpha) * sideGrip * LateralCurve(std::fabs(alpha)) * (1 - slideDrop);

    // Forces against the rolling direction: brakes, engine drag and rolling resistance.
    float resist = in.brake + in.engineBrake + kRollingResistance * f.load;
    float drive = in.drive * (1 - handbrake);
    if (handbrake > 0) {
        // A locked tire slides: its force opposes the contact's motion, so at a small slip
        // angle almost nothing is left sideways and the tail swings out.
        const float slide = sideGrip * preset.handbrakeGripScale;
        const float speed = std::max(std::sqrt(f.vLon * f.vLon + f.vLat * f.vLat), 0.5f);
        lateral = LerpF(lateral, -slide * f.vLat / speed, handbrake);
        resist = LerpF(resist, in.brake + slide * std::fabs(f.vLon) / speed, handbrake);
    }
    if (in.hold && std::fabs(f.vLon) < kHoldSpeed)
        resist +=
            f.load * (std::fabs(f.vLon) < kRestSpeed ? kHoldGrip : kStopBrake * (1 - std::fabs(f.vLon) / kHoldSpeed));

    // Drive comes first: a wheel that spins loses its side grip. The share of its grip the
    // drive takes is the engine's push over the tire's grip, up to the preset's share (a
    // spinning tire keeps the rest sideways). A driven tire already sliding sideways spins as
    // hard as the pedal asks, whatever the engine's gear: the throttle sets how loose the tail
    // is, and the engine only how hard the car is pushed on. The share follows over a moment,
    // as the wheels spin up and down: lifting gives the grip back gradually, so a slide
    // narrows instead of snapping.
    const float push = rollGrip > 0 ? std::fabs(drive) / rollGrip : 0.0f;
    float wanted = std::min(push, preset.driveGripShare);
    if (drive != 0 && !w.front && rearSpinning_) {
        // The side grip left falls with the pedal, down to what the preset's share leaves; the
        // first touch of throttle frees most of it, so a small slide on a little throttle stays
        // a slide and the pedal's travel sets how wide it runs (the slide steering's dial).
        const float least = std::sqrt(1 - preset.driveGripShare * preset.driveGripShare);
        const float loose = std::pow(Clamp01(std::fabs(throttleInput)), kLooseTailExponent);
        const float side = 1 - loose * (1 - least);
        wanted = std::max(wanted, std::sqrt(std::max(0.0f, 1 - side * side)));
    }
    float& use = driveUse_[index];
    const float pace = wanted > use ? preset.spinUpSeconds : preset.spinDownSeconds;
    use = MoveTowards(use, wanted, dt / std::max(pace, dt));
    // A tire sliding sideways pushes along its slip: to drive it forward the engine must spin
    // it faster than the road, and it can only spin it up to the rev limit in this gear. So in
    // a wide slide, or one in a tall gear, it pushes less and the car loses speed, as a real
    // drift does.
    float ahead = std::min(use, push);
    if (ahead > 0 && f.vLat != 0) {
        const float revLimit = std::max(maxEngineRPM, definition.idleRpm + 100);
        const float wheelTop = revLimit / kRpmPerRadPerSecond / GearRatio() * definition.wheelRadius;
        const float excess = std::max(0.0f, wheelTop - std::fabs(f.vLon));
        const float side = kSideSlipShare * f.vLat;
        ahead = std::min(ahead, excess / std::sqrt(excess * excess + side * side));
    }
    drive = Sign(drive) * ahead * rollGrip;
    const float driveUse = use;
    const float sideLeft = sideGrip * std::sqrt(std::max(0.0f, 1 - driveUse * driveUse));
    lateral = Clamp(lateral, -sideLeft, sideLeft);
    // Brakes share the rest with cornering on an ellipse, as an anti-lock system would. Stock
    // brakes already reach the tire's limit, so upgraded ones (more torque than the car came
    // with) stand for a better brake system that works closer to it: the ellipse's braking
    // axis grows with the square root of the torque gained (+40% torque, 18% shorter stops).
    const float brakeGain = std::sqrt(std::max(1.0f, brakeTorque / std::max(definition.brakeTorqueNm, 1.0f)));
    const float ex = rollGrip > 0 ? resist / (rollGrip * brakeGain) : 0;
    const float ey = sideLeft > 0 ? lateral / sideLeft : 0;
    const float e = std::sqrt(ex * ex + ey * ey);
    if (e > 1) {
        resist /= e;
        lateral /= e;
    }
    s.forwardSlip = rollGrip > 0 ? Clamp01((std::fabs(drive) + resist) / rollGrip) : 0;

    // Impulses never push the contact past standing still, so the tire cannot overshoot.
    const float share = f.load / std::max(1.0f, totalLoad_);
    const float sideMass = body->EffectiveMass(f.point, f.side) * share;
    const float rollMass = body->EffectiveMass(f.point, f.forward) * share;
    const float sideImpulse = Clamp(lateral * dt, -sideMass * std::fabs(f.vLat), sideMass * std::fabs(f.vLat));
    const float resistImpulse = std::min(resist * dt, rollMass * std::fabs(f.vLon));
    const float forwardImpulse = drive * dt - Sign(f.vLon) * resistImpulse;
    body->AddForceAtPosition(f.side * sideImpulse + f.forward * forwardImpulse, f.point, ForceMode::Impulse);
}

void VehicleController::LimitTopSpeed() {
    Rigidbody& rb = *body;
    const Vec3 v = rb.velocity();
    const Vec3 planar{v.x, 0, v.z};
    const float limit = std::max(maxSpeed, 1.0f) / 3.6f;
    const float speed = planar.length();
    if (speed > limit && groundedWheels() > 0) {
        const Vec3 capped = planar * (limit / speed);
        rb.SetVelocity({capped.x, v.y, capped.z});
    }
}

void VehicleController::GuardSpin() {
    // A net at the extremes: past the preset's angle, a slide the driver is catching is eased
    // back toward the travel and its swing damped, so a late but right reaction still saves the
    // car (a slide nobody catches is DrivingInput's net's to end); below the angle the tires
    // alone decide. It reads the rear axle's slide and the speed over the ground, as
    // the tail does, and leaves a car alone that is reversing or already spun round.
    const VehicleSettings::Preset& preset = VehicleSettings::Instance().preset();
    const float slip = rearSlipDeg_;
    const float excess = std::fabs(slip) - preset.spinGuardDeg;
    if (excess <= 0 || std::fabs(slip) > kSpunDeg || groundedWheels() < 2 || !(canControl && catchInput)) return;
    if (groundSpeedKmh() < 18 || currentSpeed() < 0) return;
    const Vec3 up = transform().up();
    const float yawInertia =
        definition.massKg *
        (definition.bodyLength * definition.bodyLength + definition.bodyWidth * definition.bodyWidth) / 12;
    // + yaw turns the nose right, toward a travel on the right (slip > 0).
    const float widening = -Sign(slip) * Dot(body->angularVelocity(), up);
    const float back =
        preset.spinGuardRate * std::min(excess, 45.0f) * kDegToRad + preset.spinGuardDamping * std::max(widening, 0.0f);
    body->AddTorque(up * (Sign(slip) * yawInertia * back));
}

void VehicleController::UpdateDrift(float dt) {
    Rigidbody& rb = *body;
    const Transform& t = transform();
    const Vec3 forward = t.forward();
    const Vec3 right = t.right();
    const Vec3 v = rb.velocity();
    const float speed = Vec3{v.x, 0, v.z}.length();
    driftAngleDeg_ = TravelAngleDeg(v, forward, right);
    const Vec3 rearAxle = t.TransformPoint({0, definition.wheelRadius, -definition.wheelbase * 0.5f});
    const Vec3 frontAxle = t.TransformPoint({0, definition.wheelRadius, definition.wheelbase * 0.5f});
    frontSlipDeg_ = TravelAngleDeg(rb.GetPointVelocity(frontAxle), forward, right);
    const float previous = rearSlipDeg_;
    rearSlipDeg_ = TravelAngleDeg(rb.GetPointVelocity(rearAxle), forward, right);
    float turned = rearSlipDeg_ - previous;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    rearSlipRate_ = LerpF(rearSlipRate_, turned / dt, Clamp01(dt / 0.05f));
    const float rearSlip = std::fabs(rearSlipDeg_);
    rearSpinning_ = rearSlip > kSpinningSlipDeg || (rearSpinning_ && rearSlip > kSpinningEndsDeg);

    const bool rearDown = (wheels[2] && wheels[2]->isGrounded()) || (wheels[3] && wheels[3]->isGrounded());
    const float slip = std::fabs(rearSlipDeg_);
    // A car turned further than kSpunDeg from its travel, or rolling backwards, has spun.
    const bool spun = std::fabs(driftAngleDeg_) > kSpunDeg || slip > kSpunDeg || Dot(v, forward) < -1;
    if (drifting_ && spun) {
        drifting_ = false;
        driftTimer_ = 0;
        return;
    }
    // Only a car going somewhere drifts: turning on the spot scores nothing.
    const bool fast = speed >= kDriftMinSpeed;
    const bool change =
        drifting_ ? (slip < 7 || !fast || groundedWheels() == 0) : (rearDown && fast && slip > 12 && !spun);
    driftTimer_ = change ? driftTimer_ + dt : 0;
    if (driftTimer_ >= (drifting_ ? 0.25f : 0.1f) - 1e-6f) {
        drifting_ = !drifting_;
        driftTimer_ = 0;
    }
}

void VehicleController::FixedUpdate() {
    Rigidbody* rb = body.get();
    if (!rb) return;
    const float dt = time().fixedDeltaTime();
    UpdateSteering(dt);
    // The handbrake locks the rear wheels at once; let go, they take a moment to spin up again.
    const float pull = canControl ? Clamp01(handbrakeInput) : 0.0f;
    rearLock_ = std::max(pull, rearLock_ - dt / kRearSpinUpSeconds);

    std::array<WheelFrame, 4> frames;
    totalLoad_ = 0;
    for (size_t i = 0; i < 4; ++i)
        if (wheels[i]) SenseWheel(*wheels[i], frames[i]);
    // Anti-roll bars move load from the extended wheel to the compressed one on each axle.
    for (size_t axle = 0; axle < 4; axle += 2) {
        WheelFrame& l = frames[axle];
        WheelFrame& r = frames[axle + 1];
        if (!l.grounded || !r.grounded) continue;
        const float roll = (axle == 0 ? definition.antiRollFront : definition.antiRollRear) *
                           (wheels[axle]->state.compression - wheels[axle + 1]->state.compression);
        l.load = std::max(0.0f, l.load + roll);
        r.load = std::max(0.0f, r.load - roll);
    }
    const Vec3 up = transform().up();
    for (size_t i = 0; i < 4; ++i) {
        if (!frames[i].grounded) continue;
        wheels[i]->state.load = frames[i].load;
        totalLoad_ += frames[i].load;
        rb->AddForceAtPosition(up * (frames[i].load * dt), frames[i].point, ForceMode::Impulse);
    }

    const float forwardSpeed = Dot(rb->velocity(), transform().forward());
    // The driven wheels of a car sliding forwards spin at about its speed over the ground, not
    // at the share of it along the heading: the engine and the gearbox follow them.
    const Vec3 v0 = rb->velocity();
    const float wheelSpeed = forwardSpeed > 0 ? std::max(forwardSpeed, Vec3{v0.x, 0, v0.z}.length()) : forwardSpeed;
    UpdateGear(wheelSpeed);
    const float throttle = canControl ? Clamp(throttleInput, -1, 1) : 0.0f;
    // Against the motion the pedal brakes; from standstill it drives (forward or reverse).
    const bool braking = (throttle > 0 && forwardSpeed < -1) || (throttle < 0 && forwardSpeed > 1);
    const float driveThrottle = braking ? 0.0f : throttle;
    const float brakeTotal = braking ? std::fabs(throttle) * brakeTorque / definition.wheelRadius : 0.0f;
    const float drive = DriveForce(driveThrottle, wheelSpeed);
    const float engineBrake = throttle == 0 ? EngineBrakeForce(wheelSpeed) : 0.0f;
    const float bias = Clamp01(definition.brakeBiasFront);
    int driven = 0;
    for (const auto& w : wheels)
        if (w && IsDriven(*w)) ++driven;
    for (size_t i = 0; i < 4; ++i) {
        if (!frames[i].grounded) continue;
        WheelCollider& w = *wheels[i];
        const bool isDriven = driven > 0 && IsDriven(w);
        TireInput in;
        in.drive = isDriven ? drive / static_cast<float>(driven) : 0.0f;
        in.engineBrake = isDriven ? engineBrake / static_cast<float>(driven) : 0.0f;
        in.brake = brakeTotal * 0.5f * (w.front ? bias : 1 - bias);
        in.hold = throttle == 0;
        ApplyTire(i, frames[i], in, dt);
    }

    const Vec3 v = rb->velocity();
    rb->AddForce(v * (-0.5f * kAirDensity * definition.dragAreaM2 * v.length()));
    LimitTopSpeed();
    GuardSpin();
    UpdateDrift(dt);
    SpinWheels(frames, dt);
}

bool VehicleController::IsDriven(const WheelCollider& w) const {
    switch (driveType) {
        case DriveType::RearWheel: return !w.front;
        case DriveType::FrontWheel: return w.front;
        case DriveType::AllWheel: return true;
    }
    return false;
}

void VehicleController::SpinWheels(const std::array<WheelFrame, 4>& frames, float dt) {
    for (size_t i = 0; i < 4; ++i) {
        if (!wheels[i]) continue;
        WheelState& s = wheels[i]->state;
        const bool locked = !wheels[i]->front && rearLock_ > 0.5f;
        if (frames[i].grounded) {
            s.spinRate = locked ? 0 : frames[i].vLon / wheels[i]->radius;
            // A driven wheel that has used up its grip spins up beyond the road speed.
            if (!locked && IsDriven(*wheels[i]) && s.forwardSlip >= 1 && throttleInput != 0)
                s.spinRate += Sign(throttleInput) * 25.0f;
        } else {
            s.spinRate *= 0.99f;
        }
        s.spinAngleDeg = std::fmod(s.spinAngleDeg + s.spinRate * dt * kRadToDeg + 360.0f, 360.0f);
    }
}

void VehicleController::Update() {
    const float travel = definition.suspensionTravel;
    for (const auto& ref : wheels) {
        WheelCollider* w = ref.get();
        if (!w) continue;
        Transform& t = w->gameObject().transform;
        const float drop = travel - std::min(w->state.compression, travel);
        t.localPosition = w->hardpoint - Vec3::Up() * drop;
        t.localRotation =
            Quat::AngleAxis(w->state.steerAngleDeg, Vec3::Up()) * Quat::AngleAxis(w->state.spinAngleDeg, Vec3::Right());
    }
}

}  // namespace cs
