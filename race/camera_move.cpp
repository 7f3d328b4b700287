/*
 * Keeps the camera on an orbit round its target, by one of two paths. Until FrameTo is called,
 * input changes x, y and distance directly; afterwards it changes goal_, shown_ glides after that,
 * and the result is copied back to x, y and distance. StartUp runs beside both and may supply the
 * target late, so Update does nothing while there is none.
 */
#include "race/camera_move.h"

#include <cmath>

#include "common/tags.h"
#include "core/input.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace cs {

namespace {

// The shortest turn from one angle to another, degrees in -180..180.
float DeltaAngle(float from, float to) {
    // The remainder keeps the sign of the difference and stays within one turn, so a single
    // correction is enough: from 350 to 10 gives -340, which becomes 20.
    const float d = std::fmod(to - from, 360.0f);
    return d > 180 ? d - 360 : (d < -180 ? d + 360 : d);
}

}  // namespace

void CameraMove::Start() { StartRoutine(StartUp()); }

Routine CameraMove::StartUp() {
    const Vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    // Keeps physics from turning the camera against the rotation written in Update.
    if (auto* body = gameObject().Get<Rigidbody>()) body->freezeRotation = true;
    co_await WaitForSeconds(0.3f);
    if (!isGarage) {
        if (GameObject* player = scene().FindWithTag(tags::Player)) target = *player;
    }
    // A framing set during the wait already owns the yaw, so the starting yaw applies only to an
    // unframed camera.
    if (!framed_) x = newXValue;
}

void CameraMove::FrameTo(const CameraFraming& framing, bool atOnce) {
    goal_ = framing;
    // The first framing jumps even without atOnce, because shown_ holds nothing but defaults to
    // glide from.
    if (atOnce || !framed_) shown_ = framing;
    framed_ = true;
}

void CameraMove::Tilt(float degrees) {
    goal_.pitch = Clamp(goal_.pitch + degrees, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
}

// A framed camera keeps its yaw and pitch (a drag across the garage turns the car, and
// tilts the camera through Tilt); the wheel and a pinch zoom it, within its limits.
void CameraMove::ReadFramingInput() {
    const Input& in = input();
    // The wheel step grows with the distance: an axis value of 0.1 at 6 m moves the goal by 0.6 m.
    goal_.distance = Clamp(goal_.distance + in.GetAxis("Mouse ScrollWheel") * goal_.distance, minDistance, maxDistance);
    if (in.touchCount() >= 2 &&
        (in.GetTouch(0).phase == TouchPhase::Moved || in.GetTouch(1).phase == TouchPhase::Moved)) {
        const Touch a = in.GetTouch(0), b = in.GetTouch(1);
        curDist = (a.position - b.position).length();
        const float d = (a.deltaPosition - b.deltaPosition).length();
        // The change in finger spacing since lastDist gives the direction and the fingers'
        // relative movement the amount: parting by 20 units brings the goal 0.2 nearer.
        goal_.distance = Clamp(goal_.distance - (curDist > lastDist ? d : -d) * 0.01f, minDistance, maxDistance);
        lastDist = curDist;
    }
    goal_.pitch = Clamp(goal_.pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
}

void CameraMove::UpdateFramed(const GameObject& orbited) {
    ReadFramingInput();
    // The exponential makes the glide independent of the frame rate: at rate 5 one step of 0.1 s
    // covers about 39% of the way, and so do two steps of 0.05 s.
    const float k = 1 - std::exp(-framingRate * time().deltaTime());
    auto glide = [k](float& value, float goal) { value += (goal - value) * k; };
    // The goal is restated as the nearest equivalent angle, so the camera takes the short way
    // round instead of sweeping back through nearly a full turn.
    glide(shown_.yaw, shown_.yaw + DeltaAngle(shown_.yaw, goal_.yaw));
    glide(shown_.pitch, goal_.pitch);
    glide(shown_.distance, goal_.distance);
    glide(shown_.height, goal_.height);
    glide(shown_.shift, goal_.shift);
    x = shown_.yaw;
    y = shown_.pitch;
    distance = shown_.distance;
    const Quat rotation = Quat::Euler(shown_.pitch, shown_.yaw, 0);
    const Vec3 aim = orbited.transform.position() + Vec3{0, shown_.height, 0};
    // The shift moves the camera along its own right without turning it back to the target, so a
    // positive shift puts the target left of centre.
    transform().SetPosition(aim + rotation.Rotate({shown_.shift, 0, -shown_.distance}));
    transform().SetRotation(rotation);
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
    // With canDrag off the camera stops following as well as turning.
    if (!canDrag || !orbited || !gameObject().Get<Camera>()) return;
    if (framed_) {
        UpdateFramed(*orbited);
        return;
    }
    ReadInput();
    // Angles past a full turn are wrapped before the clamp, so with the default limits 365 becomes
    // 5 and then 10, not 80.
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = Clamp(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quat rotation = Quat::Euler(y, x, 0);
    const Vec3 desired = rotation.Rotate({0, 0, -distance}) + orbited->transform.position() + Vec3{0, yOffset, 0};
    transform().SetPosition(Lerp(transform().position(), desired, Clamp01(static_cast<float>(cameraSpeed))));
    transform().SetRotation(rotation);
}

}  // namespace cs
