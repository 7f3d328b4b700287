/*
 * Switches the race HUD between its three steering schemes. No field holds the current one: InUse
 * works it out from the tilt flag and from which HUD objects are active. Awake marks that scheme,
 * and a button goes through Use, which changes the marks, the HUD, the tilt flag and the stored
 * name together.
 */
#include "menu/setting_panel.h"

#include "common/profile_keys.h"
#include "core/input.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "race/controls.h"
#include "store/profile_store.h"

namespace cs {

namespace {

bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

const char* StoredName(Setting_panel::Scheme scheme) {
    switch (scheme) {
        case Setting_panel::Scheme::Wheel: return "steer";
        case Setting_panel::Scheme::Tilt: return "tilt";
        // Leaves the switch for the final return, which also covers a value outside the enum.
        case Setting_panel::Scheme::Arrows: break;
    }
    return "arrows";
}

}  // namespace

Setting_panel::Scheme Setting_panel::InUse() const {
    // Tested first, because tilt also shows the wheel and hides the arrows, which would otherwise
    // read as Wheel.
    if (driving && driving->tilt) return Scheme::Tilt;
    return Shown(steering) && !Shown(left) ? Scheme::Wheel : Scheme::Arrows;
}

void Setting_panel::Mark(Scheme scheme) {
    Show(arrow_on, scheme == Scheme::Arrows);
    Show(arrow_off, scheme != Scheme::Arrows);
    Show(steer_on, scheme == Scheme::Wheel);
    Show(steer_off, scheme != Scheme::Wheel);
    Show(tilt_on, scheme == Scheme::Tilt);
    Show(tilt_off, scheme != Scheme::Tilt);
}

void Setting_panel::Awake() {
    Show(tilt_scheme, input().accelerometer.has_value());
    Mark(InUse());
}

bool Setting_panel::Use(Scheme scheme) {
    // Comes before the early returns, so time stops even when the scheme stays the same.
    time().SetTimeScale(0);
    if (InUse() == scheme) return false;
    if (scheme == Scheme::Tilt && !input().accelerometer) return false;
    Mark(scheme);
    Show(right, scheme == Scheme::Arrows);
    Show(left, scheme == Scheme::Arrows);
    Show(steering, scheme != Scheme::Arrows);
    if (Slider* wheel = steering ? steering->Get<Slider>() : nullptr) {
        wheel->interactable = scheme == Scheme::Wheel;  // the tilt turns it, not a finger
        // Clears the turn the player's finger left on the wheel.
        if (scheme == Scheme::Tilt) wheel->SetValue(0);
    }
    if (driving) driving->tilt = scheme == Scheme::Tilt;
    profile().WriteString(keys::Control, StoredName(scheme));
    return true;
}

void Setting_panel::Arrow_btn() { Use(Scheme::Arrows); }
void Setting_panel::Steer_btn() { Use(Scheme::Wheel); }
void Setting_panel::Tilt_btn() { Use(Scheme::Tilt); }

}  // namespace cs
