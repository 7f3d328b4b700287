#include "menu/setting_panel.h"

#include "common/profile_keys.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

namespace {
bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
}  // namespace

void Setting_panel::ShowArrowsSelected(bool arrows) {
    Show(arrow_off, !arrows);
    Show(arrow_on, arrows);
    Show(steer_on, !arrows);
    Show(steer_off, arrows);
}

void Setting_panel::Awake() {
    const std::string control = profile().ReadString(keys::Control, "");
    if (control == "arrows") ShowArrowsSelected(true);
    if (control == "steer") ShowArrowsSelected(false);
}

void Setting_panel::Arrow_btn() {
    const bool wasUnselected = Shown(arrow_off);
    time().SetTimeScale(0);
    if (!wasUnselected) return;
    ShowArrowsSelected(true);
    Show(right, true);
    Show(left, true);
    Show(steering, false);
    profile().WriteString(keys::Control, "arrows");
}

void Setting_panel::Steer_btn() {
    const bool wasUnselected = Shown(steer_off);
    time().SetTimeScale(0);
    if (!wasUnselected) return;
    ShowArrowsSelected(false);
    Show(right, false);
    Show(left, false);
    Show(steering, true);
    profile().WriteString(keys::Control, "steer");
}

}  // namespace cs
