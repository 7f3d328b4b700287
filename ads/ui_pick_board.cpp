#include "ads/ui_pick_board.h"

#include <cmath>

#include "core/input.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/ui_layout.h"

namespace cs {

Vec3 UiPickBoard::LocalPoint(Vec2 referencePixels) const {
    return {referencePixels.x * metresPerPixel, -referencePixels.y * metresPerPixel, 0};
}

void UiPickBoard::Place() {
    if (!uiCamera) return;
    const Vec2 screen = input().screenSize();
    const float scale = UiScale(screen, -1);
    const float tanHalf = std::tan(uiCamera->fieldOfViewDeg * 0.5f * kDegToRad);
    if (screen.y <= 0 || scale <= 0 || tanHalf <= 0) return;
    // One reference pixel is `scale` screen pixels; at distance d the screen's height spans
    // 2 d tan(fov / 2) metres.
    const float distance = metresPerPixel * screen.y / (2 * tanHalf * scale);
    const Transform& eye = uiCamera->transform();
    transform().SetPosition(eye.position() + eye.forward() * distance);
    transform().SetRotation(eye.rotation());
}

}  // namespace cs
