/*
 * Fits a track's extent to a square map and, in each late update, places the car's dot through
 * that frame.
 */
#include "race/minimap.h"

#include <algorithm>

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "race/play_manager.h"
#include "store/profile_store.h"

namespace cs {

MinimapFrame MinimapFrame::Fit(Vec2 minM, Vec2 maxM, float sizePx) {
    MinimapFrame f;
    f.centerM = {(minM.x + maxM.x) / 2, (minM.y + maxM.y) / 2};
    // The 1 m floor keeps the division below finite when all points coincide.
    const float span = std::max({maxM.x - minM.x, maxM.y - minM.y, 1.0f});
    f.pixelsPerM = sizePx * 0.88f / span;  // a dot's width clear of each edge
    return f;
}

Vec2 MinimapFrame::Place(Vec3 world) const {
    // At 0.88 pixels per metre, a car 50 m north of the centre gets y = -44.
    return {(world.x - centerM.x) * pixelsPerM, -(world.z - centerM.y) * pixelsPerM};
}

void Minimap::Start() { gameObject().SetActive(profile().ReadInt(keys::Minimap, 1) != 0); }

void Minimap::LateUpdate() {
    GameObject* car = man ? man->playerObj.get() : nullptr;
    if (!car_dot) return;
    car_dot->gameObject().SetActive(car != nullptr);
    if (car) car_dot->rect.offset = frame.Place(car->transform.position());
}

}  // namespace cs
