#pragma once
// CameraMove: a camera that orbits a target at a distance; one finger turns it, two fingers
// pinch its distance (when pinchSpeed is set). Outside the garage it orbits the car tagged
// "Player", found 0.3 s of game time after start-up.
//
// The garage's camera is framed instead (FrameTo): it glides to a framing of the car on
// show; the wheel and a pinch zoom it and Tilt tilts it, within that framing.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

// A garage camera's framing: the orbit's yaw and pitch (degrees), its distance from the
// target, the height above the target it aims at, and a sideways shift along the camera's
// right (metres) that puts the target off the middle of the screen, beside a panel.
struct CameraFraming {
    float yaw = 0, pitch = 15, distance = 6, height = 0.6f, shift = 0;
};

class CameraMove : public Component {
    CS_COMPONENT(CameraMove)
public:
    Ref<GameObject> target;
    CS_FIELDS(target)
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175;
    float ySpeed = 75;
    float pinchSpeed = 0;
    float lastDist = 0;
    float curDist = 0;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    bool canDrag = true;
    bool isGarage = false;
    float newXValue = -15;
    float yOffset = 0;

    // How fast a framing is reached: the share of the way left covered per second is
    // 1 - e^-rate (about two thirds of a second to settle at 5).
    float framingRate = 5;

    void Start() override;
    void Update() override;

    // Glides to the framing (or jumps, at once); from then on the camera keeps to framings.
    void FrameTo(const CameraFraming& framing, bool atOnce = false);
    // Tilts the framing's goal up or down, within yMinLimit..yMaxLimit.
    void Tilt(float degrees);
    const CameraFraming& framing() const { return shown_; }
    const CameraFraming& goal() const { return goal_; }
    bool framed() const { return framed_; }

private:
    Routine StartUp();
    void ReadInput();
    void ReadFramingInput();
    void UpdateFramed(const GameObject& orbited);

    CameraFraming goal_, shown_;
    bool framed_ = false;
};

}  // namespace cs
