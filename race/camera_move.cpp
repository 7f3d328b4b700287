#include "race/camera_move.h"

#include "common/tags.h"
#include "core/input.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace cs {

void CameraMove::Start() { StartRoutine(StartUp()); }

Routine CameraMove::StartUp() {
    const Vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    if (auto* body = gameObject().Get<Rigidbody>()) body->freezeRotation = true;
    co_await WaitForSeconds(0.3f);
    if (!isGarage) {
        if (GameObject* player = scene().FindWithTag(tags::Player)) target = *player;
    }
    x = newXValue;
}

void CameraMove::ReadInput() {
    const Input& in = input();
    distance = Clamp(distance + in.GetAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);
    const int touches = in.touchCount();
    if (touches == 1 && in.GetTouch(0).phase == TouchPhase::Moved) {
        const Vec2 delta = in.GetTouch(0).deltaPosition;
        x += delta.x * xSpeed * 0.02f;
        // Screen y grows downward here, so a drag up (negative delta) pitches up as on a phone.
        y -= -delta.y * ySpeed * 0.02f;
    }
    if (touches >= 2 && (in.GetTouch(0).phase == TouchPhase::Moved || in.GetTouch(1).phase == TouchPhase::Moved)) {
        const Touch a = in.GetTouch(0), b = in.GetTouch(1);
        curDist = (a.position - b.position).length();
        const float d = (a.deltaPosition - b.deltaPosition).length();
        distance += (curDist > lastDist ? d : -d) * pinchSpeed / 10;
        lastDist = curDist;
    }
    if (touches == 2) {
        x += in.GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= in.GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
}

void CameraMove::Update() {
    GameObject* orbited = target.get();
    if (!canDrag || !orbited || !gameObject().Get<Camera>()) return;
    ReadInput();
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = Clamp(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quat rotation = Quat::Euler(y, x, 0);
    const Vec3 desired = rotation.Rotate({0, 0, -distance}) + orbited->transform.position() + Vec3{0, yOffset, 0};
    transform().SetPosition(Lerp(transform().position(), desired, Clamp01(static_cast<float>(cameraSpeed))));
    transform().SetRotation(rotation);
}

}  // namespace cs
