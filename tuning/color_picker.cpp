/*
 * Checks a palette index, stores it for the saved car id, then recolours the live body material;
 * the choice is stored even when the scene has no tagged car, loader or material.
 */
#include "tuning/color_picker.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"
#include "tuning/color_loader.h"

namespace cs {

void ColorPicker::SetColor(int id) {
    if (!InTable(Colors, id)) return;
    profile().WriteInt(keys::CarColor(profile().ReadInt(keys::CarID, 0)), id);
    GameObject* car = scene().FindWithTag(tags::Player);
    ColorLoader* loader = car ? car->GetInChildren<ColorLoader>() : nullptr;
    if (loader && loader->mat) loader->mat->color = Colors[static_cast<size_t>(id)];
}

}  // namespace cs
