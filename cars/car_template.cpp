#include "cars/car_template.h"

#include <string>

#include "cars/car_catalog.h"
#include "cars/car_model.h"
#include "common/tags.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "vehicle/autopilot.h"
#include "vehicle/driving_input.h"
#include "vehicle/engine_sound.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/wheel_collider.h"

namespace cs {

namespace {

WheelCollider& AddWheel(GameObject& car, const CarDefinition& def, const char* name, bool front, bool left) {
    GameObject& object = car.scene().CreateObject(name, car);
    auto& wheel = object.Add<WheelCollider>();
    wheel.front = front;
    wheel.left = left;
    wheel.radius = def.wheelRadius;
    // Static load on this wheel sets how far its spring sits compressed at rest, so the car
    // rests with its tires on the ground at its origin.
    const float frontShare = 0.5f + def.centerOfMassForward / def.wheelbase;
    const float load = def.massKg * kGravity * 0.5f * (front ? frontShare : 1 - frontShare);
    const float sag = load / def.springRate;
    wheel.hardpoint = {(left ? -0.5f : 0.5f) * def.trackWidth, def.wheelRadius + def.suspensionTravel - sag,
                       (front ? 0.5f : -0.5f) * def.wheelbase};
    object.transform.localPosition = wheel.hardpoint - Vec3::Up() * (def.suspensionTravel - sag);
    return wheel;
}

}  // namespace

GameObject& CreateCarTemplate(Scene& scene, int carIndex) {
    const CarDefinition& def = CarCatalog(carIndex);
    GameObject& car = scene.CreateObject(std::string("Car_") + std::to_string(carIndex));
    car.tag = tags::Player;

    auto& body = car.Add<Rigidbody>();
    body.mass = def.massKg;
    body.centerOfMass = {0, def.centerOfMassHeight, def.centerOfMassForward};
    body.angularDrag = 0;
    body.neverSleep = true;
    body.continuousCollision = true;
    auto& shell = car.Add<BoxCollider>();
    shell.size = {def.bodyWidth, def.bodyHeight, def.bodyLength};
    shell.center = {0, def.groundClearance + def.bodyHeight * 0.5f, 0};
    shell.friction = 0.3f;  // scrapes along walls instead of sticking to them

    // Drivers first: they set the controller's inputs before it runs in the same step.
    car.Add<DrivingInput>();
    car.Add<Autopilot>();
    auto& controller = car.Add<VehicleController>();
    controller.ApplyDefinition(def);
    controller.body = &body;
    controller.wheels = {&AddWheel(car, def, "Wheel_FL", true, true), &AddWheel(car, def, "Wheel_FR", true, false),
                         &AddWheel(car, def, "Wheel_RL", false, true), &AddWheel(car, def, "Wheel_RR", false, false)};
    car.Add<RunStats>();
    auto& engineVoice = car.Add<AudioSource>();
    engineVoice.clip = {"engine"};
    engineVoice.loop = true;
    engineVoice.volume = 0;
    car.Add<EngineSound>();
    AttachCarModel(car, carIndex);
    return car;
}

}  // namespace cs
