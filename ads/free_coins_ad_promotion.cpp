/*
 * Turns a mouse or touch release into a ray from the UI camera and closes the panel when the ray
 * hits the collider named "BACK". OnEnable notes the frame, and Update ignores releases in that
 * frame.
 */
#include "ads/free_coins_ad_promotion.h"

#include "core/input.h"
#include "core/time.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/raycast.h"
#include "engine/render.h"

namespace cs {

void freeCoinsADpromotion::OnEnable() { shownFrame_ = time().frameCount(); }

void freeCoinsADpromotion::Update() {
    // The release that opened the panel belongs to the button that opened it.
    if (time().frameCount() == shownFrame_) return;
    // The touch is looked at only without a mouse release, so one frame handles at most one
    // release.
    if (input().GetMouseButtonUp(0)) {
        MouseUp(input().mousePosition());
    } else if (input().touchCount() > 0 && input().GetTouch(0).phase == TouchPhase::Ended) {
        MouseUp(input().GetTouch(0).position);
    }
}

void freeCoinsADpromotion::MouseUp(Vec2 screenPoint) {
    if (!uiCamera) return;
    Vec3 origin, direction;
    uiCamera->ScreenPointToRay(screenPoint, input().screenSize(), origin, direction);
    RaycastHit hit;
    if (!Raycast(uiCamera->scene(), origin, direction, kRayLength, hit) || !hit.collider) return;
    const GameObject& touched = hit.collider->gameObject();
    Log(gameObject().name + "    " + touched.name);
    if (touched.name != "BACK") return;
    // Without a menu reference the panel still closes.
    if (BIKESelectionMenu) BIKESelectionMenu->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace cs
