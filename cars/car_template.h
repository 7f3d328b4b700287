#pragma once
// A drivable car as one object tree, for the garage and the tracks to copy: the chassis
// (Rigidbody and box collider), the VehicleController with the car's figures, DrivingInput,
// Autopilot and RunStats, four wheel objects "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"
// (each with a WheelCollider; the controller moves them to the wheel centres and turns them
// by steer and spin), and the car's visual model. Tagged "Player"; origin on the ground
// between the wheels, facing +Z.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cs {

GameObject& CreateCarTemplate(Scene& scene, int carIndex);

}  // namespace cs
