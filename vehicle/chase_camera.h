#pragma once
// ChaseCamera: sits behind and above the car it follows and eases after it. While the car
// slides it swings toward the direction of travel and looks ahead into the slide; a ray
// from the car to the camera keeps it on the car's side of any wall. Thin props (gates,
// flags, rings: CameraFadeable) are no obstacles: it fades those between it and the car or
// close to it, and brings them back once clear (PropFader). Disabling it freezes it where
// it is (the pause menu does).
//
// Speed shows in the view: the field of view widens a little as the car gets faster and a
// little more while a boost burns (SetBoost), easing back when either ends.
#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"
#include "vehicle/prop_fader.h"

namespace cs {

class ChaseCamera : public Component {
    CS_COMPONENT(ChaseCamera)
public:
    Ref<GameObject> target;      // the car
    float distance = 6.5f;       // m behind the car
    float height = 2.3f;         // m above the car's origin
    float lookHeight = 1.0f;     // m above the origin the camera aims at
    float lookAhead = 4;         // m ahead along the travel the aim leads, at full slide
    float followRate = 5;        // 1/s: how quickly the position catches up
    float turnRate = 3.5f;       // 1/s: how quickly the heading swings round
    float slideBlend = 0.55f;    // share of the way from the nose toward the travel while sliding
    float wallClearance = 0.3f;  // m kept between the camera and a wall
    PropFader props;             // the fadeable props of the scene, collected at Start
    float widenFromKmh = 70;     // the view starts widening above this speed
    float widenFullKmh = 190;    // and is widest from this one
    float speedWidenDeg = 6;     // degrees of field of view added at full speed
    float boostWidenDeg = 5;     // and while a boost burns
    float widenRate = 2.5f;      // 1/s: how quickly the view follows

    void Follow(GameObject& car);
    // The camera button: steps through the near, normal and far views.
    void NextView();
    // A boost burns (the view widens) or has ended.
    void SetBoost(bool burning) { boost_ = burning; }
    // The field of view the camera eases toward at this speed, with or without a boost.
    float WantedFieldOfView(float speedKmh, bool boost) const;
    void Start() override;
    void LateUpdate() override;

private:
    Vec3 TravelHeading(const GameObject& car) const;
    void Widen(const GameObject& car, float dt);
    bool placed_ = false;
    int view_ = 0;
    Vec3 heading_{0, 0, 1};
    Vec3 desired_;  // where the camera would be without walls
    bool boost_ = false;
    float baseFieldOfView_ = -1;  // the camera's own, read on the first frame
};

}  // namespace cs
