#pragma once
// CameraMove: a camera that orbits a target at a distance; one finger turns it, two fingers
// pinch its distance (when pinchSpeed is set). Outside the garage it orbits the car tagged
// "Player", found 0.3 s of game time after start-up.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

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

    void Start() override;
    void Update() override;

private:
    Routine StartUp();
    void ReadInput();
};

}  // namespace cs
