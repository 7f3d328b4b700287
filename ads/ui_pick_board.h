#pragma once
// UiPickBoard: a board of colliders in front of a camera, each standing under the UI widget
// it answers for, so a ray through the camera picks what the player sees on the panel. The
// board's children are placed in UI reference pixels from the screen's centre (x right,
// y down) times `metresPerPixel`; the board keeps the distance from the camera at which
// that holds for the current screen size (the UI scale follows the window, the camera's
// view only its height).
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class Camera;

class UiPickBoard : public Component {
    CS_COMPONENT(UiPickBoard)
public:
    Ref<Camera> uiCamera;
    float metresPerPixel = 0.01f;
    CS_FIELDS(uiCamera)

    void Start() override { Place(); }
    void Update() override { Place(); }
    // Where a point of the UI (reference pixels from the screen's centre) lies on the board.
    Vec3 LocalPoint(Vec2 referencePixels) const;

private:
    void Place();
};

}  // namespace cs
