/*
 * Builds a one-car world and steps it at 60 frames a second, turning key states or analog commands
 * into engine input and the rigidbody's motion into readings. The constructor fills the profile,
 * loads the scene, finds the car and lets it settle, so a finished rig is ready to launch. Inputs
 * only take effect as frames pass: callers set them with Hold or Drive, then call Frame or
 * Seconds, then read.
 */
#include "handling/drift_rig.h"

#include <cmath>

#include "cars/car_template.h"
#include "cars/upgrade_tables.h"
#include "common/profile_keys.h"
#include "common/tags.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "race/upgrade_loader.h"
#include "vehicle/driving_input.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {

// The ground box spans z from -5000 to 5000, which leaves 200 m behind the car and 9800 m ahead of
// it.
constexpr float kStartZ = -4800;  // m: the car starts at the plain's south end, facing north

float HeadingAngleDeg(Vec3 forward, Vec3 right, Vec3 v) {
    const float along = Dot(v, forward), side = Dot(v, right);
    // Below 0.1 m/s the direction is mostly noise, so it counts as no angle. Above that, 10 m/s
    // forward with 10 m/s to the right gives 45 degrees, and straight backwards gives 180.
    if (along * along + side * side < 0.01f) return 0;
    return std::atan2(side, along) * kRadToDeg;
}

}  // namespace

DriftRig::DriftRig(int carIndex, const UpgradeLevels& upgrades) {
    store_.OpenInMemory();
    store_.WriteInt(keys::SetCar, carIndex);
    store_.WriteInt(keys::Speed(carIndex), upgrades.speed);
    store_.WriteInt(keys::EngineTorque(carIndex), upgrades.torque);
    store_.WriteInt(keys::EngineRPM(carIndex), upgrades.rpm);
    store_.WriteInt(keys::Brake(carIndex), upgrades.brake);
    // The settings object is shared through Instance(), so it is reset before the scene loads to
    // keep an earlier rig's values out of this one.
    VehicleSettings::Instance().Reset();
    engine_.scenes().AddNamedScene({"Plain", [carIndex](SceneBuilder& b) {
                                        Scene& s = b.scene();
                                        GameObject& ground = s.CreateObject("Ground");
                                        auto& box = ground.Add<BoxCollider>();
                                        box.size = {10000, 2, 10000};
                                        box.center = {0, -1, 0};
                                        GameObject& templ = CreateCarTemplate(s, carIndex);
                                        ApplyUpgradeTables(templ.Add<UpgradeLoader>(), carIndex);
                                        templ.SetActive(false);
                                        s.Instantiate(templ, {0, 0, kStartZ}, {});
                                    }});
    engine_.scenes().LoadScene("Plain");
    // The last object tagged Player becomes the car; the next line needs at least one to exist.
    for (GameObject* o : engine_.scenes().active()->FindGameObjectsWithTag(tags::Player)) object_ = o;
    controller_ = object_->Get<VehicleController>();
    // These 30 frames count too, so seconds() already reads 0.5 when the constructor returns.
    Seconds(0.5f);  // the springs settle
}

void DriftRig::Hold(const HeldKeys& keys) {
    Input& in = engine_.input();
    const auto set = [&](Key key, bool now, bool was) {
        // Only changes are sent, so a key held over many frames produces one press event. This
        // relies on held_ matching what the engine was last told.
        if (now != was) in.KeyEvent(key, now);
    };
    set(Key::Up, keys.up, held_.up);
    set(Key::Down, keys.down, held_.down);
    set(Key::Left, keys.left, held_.left);
    set(Key::Right, keys.right, held_.right);
    set(Key::Space, keys.space, held_.space);
    held_ = keys;
}

void DriftRig::TakeWheel() {
    if (auto* input = object_->Get<DrivingInput>()) input->SetEnabled(false);
}

void DriftRig::Drive(float throttle, float steer, float handbrake, ControllerType device) {
    DriveCommand& drive = engine_.input().drive;
    drive.active = true;
    drive.throttle = throttle;
    drive.steer = steer;
    drive.handbrake = handbrake;
    drive.device = device;
}

void DriftRig::Frame() {
    engine_.Tick();
    ++frames_;
}

void DriftRig::Seconds(float s) {
    // Time is rounded to whole frames: 0.25 s runs 15.
    for (long i = 0, n = std::lround(s * 60); i < n; ++i) Frame();
}

void DriftRig::Launch(float kmh) { controller_->SetCurrentSpeed(kmh); }

Vec3 DriftRig::position() const { return object_->transform.position(); }

float DriftRig::groundSpeedKmh() const {
    const Vec3 v = object_->Get<Rigidbody>()->velocity();
    return Vec3{v.x, 0, v.z}.length() * 3.6f;
}

float DriftRig::forwardSpeedKmh() const {
    return Dot(object_->Get<Rigidbody>()->velocity(), object_->transform.forward()) * 3.6f;
}

float DriftRig::slideDeg() const {
    const Transform& t = object_->transform;
    return HeadingAngleDeg(t.forward(), t.right(), object_->Get<Rigidbody>()->velocity());
}

float DriftRig::rearSlideDeg() const {
    const Transform& t = object_->transform;
    // Half a wheelbase behind the car's origin, the point velocity also contains the yaw: turning
    // at 1 rad/s with a 2.6 m wheelbase adds 1.3 m/s sideways there.
    const Vec3 axle = t.TransformPoint({0, 0, -0.5f * controller_->definition.wheelbase});
    return HeadingAngleDeg(t.forward(), t.right(), object_->Get<Rigidbody>()->GetPointVelocity(axle));
}

float DriftRig::yawRateDeg() const {
    return Dot(object_->Get<Rigidbody>()->angularVelocity(), object_->transform.up()) * kRadToDeg;
}

}  // namespace cs
