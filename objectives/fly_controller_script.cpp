#include "objectives/fly_controller_script.h"

#include <algorithm>

#include "core/input.h"
#include "engine/game_object.h"

namespace cs {

void flyControllerScript::Update() {
    rotationX += input().GetAxis("Mouse X") * lookSpeed;
    rotationY = std::clamp(rotationY + input().GetAxis("Mouse Y") * lookSpeed, -90.0f, 90.0f);
    // A yaw about up, then a pitch about the left axis (up is positive pitch).
    transform().localRotation = Quat::AngleAxis(rotationX, Vec3::Up()) * Quat::AngleAxis(rotationY, Vec3{-1, 0, 0});
    transform().localPosition =
        transform().localPosition + transform().forward() * (moveSpeed * input().GetAxis("Vertical"));
    transform().localPosition =
        transform().localPosition + transform().right() * (moveSpeed * input().GetAxis("Horizontal"));
}

}  // namespace cs
