/*
 * Places the camera behind a car in LateUpdate, working from the transform and velocity the car
 * has by then. A heading is eased toward the car's travel, a goal behind that heading gives the
 * eased desired_, and a ray from above the car may pull the final position closer. That position
 * then drives the prop fading, before the field of view is eased. Follow clears placed_, so the
 * next LateUpdate jumps to the new car instead of easing across the map.
 */
#include "vehicle/chase_camera.h"

#include <cmath>

#include "core/time.h"
#include "engine/game_object.h"
#include "engine/raycast.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace cs {

namespace {
Vec3 FlatDirection(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }
// Share of the way to close in dt at rate (exponential easing, frame-rate independent).
float Ease(float rate, float dt) { return 1 - std::exp(-rate * dt); }
}  // namespace

void ChaseCamera::Follow(GameObject& car) {
    target = &car;
    placed_ = false;
}

void ChaseCamera::NextView() {
    struct View {
        float distance, height;
    };
    // The first entry equals the header's default distance and height, so view_ 0 is right before
    // any press and the first press moves to 9.5 m. The modulus below must match the number of
    // entries.
    static constexpr View kViews[] = {{6.5f, 2.3f}, {9.5f, 3.4f}, {4.6f, 1.7f}};
    view_ = (view_ + 1) % 3;
    distance = kViews[view_].distance;
    height = kViews[view_].height;
}

Vec3 ChaseCamera::TravelHeading(const GameObject& car) const {
    const Vec3 nose = FlatDirection(car.transform.forward());
    const Rigidbody* rb = car.Get<Rigidbody>();
    if (!rb) return nose;
    const Vec3 v = rb->velocity();
    const float speed = Vec3{v.x, 0, v.z}.length();
    // Below 3 m/s the direction of travel is mostly noise, and in reverse it would swing the
    // camera round to the bonnet, so both keep the nose. Above that the blend grows in: 5.5 m/s
    // gives half of slideBlend, 0.275 of the way.
    if (speed < 3 || Dot(FlatDirection(v), nose) < 0) return nose;
    return FlatDirection(Lerp(nose, FlatDirection(v), slideBlend * Clamp01((speed - 3) / 5)));
}

void ChaseCamera::Start() { props.Collect(scene()); }

float ChaseCamera::WantedFieldOfView(float speedKmh, bool boost) const {
    // 60 stands in until Widen has read the camera's own angle. With the default figures, 130 km/h
    // is halfway from 70 to 190 and adds 3 degrees, or 8 with a boost.
    const float base = baseFieldOfView_ > 0 ? baseFieldOfView_ : 60;
    const float span = std::max(1.0f, widenFullKmh - widenFromKmh);
    return base + speedWidenDeg * Clamp01((speedKmh - widenFromKmh) / span) + (boost ? boostWidenDeg : 0);
}

void ChaseCamera::Widen(const GameObject& car, float dt) {
    Camera* camera = gameObject().Get<Camera>();
    if (!camera) return;
    // Read once only: later the camera's angle already includes the widening, and taking it as the
    // base again would add it up.
    if (baseFieldOfView_ <= 0) baseFieldOfView_ = camera->fieldOfViewDeg;
    const Rigidbody* rb = car.Get<Rigidbody>();
    const float kmh = rb ? rb->velocity().length() * 3.6f : 0;
    const float wanted = WantedFieldOfView(kmh, boost_);
    camera->fieldOfViewDeg = LerpF(camera->fieldOfViewDeg, wanted, Ease(widenRate, dt));
}

void ChaseCamera::LateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    const float dt = time().deltaTime();
    const bool jumped = !placed_;
    const Vec3 base = car->transform.position();
    const Vec3 wanted = TravelHeading(*car);
    heading_ = placed_ ? FlatDirection(Lerp(heading_, wanted, Ease(turnRate, dt))) : wanted;
    // Opposite headings can cancel out in the blend, and a zero heading would put the goal
    // straight above the car.
    if (heading_.lengthSquared() == 0) heading_ = wanted;
    const Vec3 goal = base - heading_ * distance + Vec3::Up() * height;
    desired_ = placed_ ? Lerp(desired_, goal, Ease(followRate, dt)) : goal;
    placed_ = true;

    // Never behind a wall: stop short of whatever lies between the car and the camera.
    const Vec3 pivot = base + Vec3::Up() * lookHeight;
    // The wall shortens only the local position. desired_ keeps easing as if there were none.
    const Vec3 toCamera = desired_ - pivot;
    const float reach = toCamera.length();
    Vec3 position = desired_;
    RaycastHit hit;
    RaycastOptions options;
    options.ignore = car;
    // The ray runs on by wallClearance so a wall just behind the camera counts too; a hit at 4 m
    // puts the camera 3.7 m from the pivot.
    if (reach > 0.01f && Raycast(scene(), pivot, toCamera, reach + wallClearance, hit, options))
        position = pivot + toCamera.normalized() * std::max(0.2f, hit.distance - wallClearance);

    const Vec3 nose = FlatDirection(car->transform.forward());
    // The aim stays on the pivot while nose and heading agree. At 20 degrees apart, 1 - cos is
    // 0.06, so the lead is 4 x 0.06 x 8, about 1.9 m.
    const Vec3 aim =
        pivot + FlatDirection(Lerp(nose, heading_, 2.0f)) * (lookAhead * Clamp01(1 - Dot(nose, heading_)) * 8);
    // Must be taken before SetPosition overwrites the old position. A jump counts as no travel, so
    // the fader doesn't look far ahead of it.
    const Vec3 travel = jumped || dt <= 0 ? Vec3{} : (position - transform().position()) * (1 / dt);
    transform().SetPosition(position);
    transform().SetRotation(Quat::LookRotation(aim - position));
    props.Update(pivot, position, travel, dt);
    Widen(*car, dt);
}

}  // namespace cs
