#pragma once
// freeCoinsADpromotion: the free-coins promotion panel. A pointer released over it is cast
// as a ray through `uiCamera` against colliders; the hit is logged ("<panel>    <collider>")
// and only the collider named "BACK" does something: it returns to `BIKESelectionMenu`.
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class Camera;

class freeCoinsADpromotion : public Component {
    CS_COMPONENT(freeCoinsADpromotion)
public:
    Ref<GameObject> BIKESelectionMenu;  // the panel to return to
    Ref<Camera> uiCamera;
    CS_FIELDS(BIKESelectionMenu, uiCamera)

    static constexpr float kRayLength = 500;

    void OnEnable() override;
    void Update() override;
    // A pointer released at a screen point (pixels, origin top-left).
    void MouseUp(Vec2 screenPoint);

private:
    uint64_t shownFrame_ = 0;
};

}  // namespace cs
