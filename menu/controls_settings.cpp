/*
 * Shows and rebinds the driving keys, with the profile as the store between screen and input.
 * Listen marks one action as waiting, and Update takes the next key, writes the changed names to
 * the profile, applies them to the input and relabels. Labels are read back from the profile, so a
 * change has to be written before Refresh. Actions, labels and kDriveKeyRows share one index
 * order.
 */
#include "menu/controls_settings.h"

#include <string>

#include "common/profile_keys.h"
#include "core/input.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "localization/input_names.h"
#include "localization/texts.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// Each action's key label, in kDriveKeyRows' order.
constexpr std::array<Ref<Text> ControlsSettings::*, ControlsSettings::kActions> kLabels{
    &ControlsSettings::throttle_key_txt, &ControlsSettings::brake_key_txt, &ControlsSettings::left_key_txt,
    &ControlsSettings::right_key_txt, &ControlsSettings::handbrake_key_txt};

constexpr texts::Id kWaiting{"controls.press_key"};

}  // namespace

void ControlsSettings::Start() {
    ApplyDriveKeys(profile(), input());
    // The map's toggle is on when the profile has no value yet.
    if (minimapToggle) minimapToggle->isOn = profile().ReadInt(keys::Minimap, 1) != 0;
    Refresh();
}

void ControlsSettings::Update() {
    if (listening_ < 0) return;
    const Input& in = input();
    if (!in.anyKeyDown()) return;
    const int action = listening_;
    // When several keys go down in the same frame, the first in enum order is taken.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        // Escape reaches the panel through its Close button (the scene's back key), which ends
        // the wait first and closes the panel on the next press.
        if (key == Key::Escape || !in.GetKeyDown(key)) continue;
        listening_ = -1;
        // A reserved key ends the wait but leaves the bindings as they were.
        if (!ReservedDriveKey(key)) {
            // The action that had this key takes the one it gives up, so no key drives two.
            const DriveKeys now = ReadDriveKeys(profile());
            const Key old = now.*(kDriveKeyRows[static_cast<size_t>(action)].primary);
            for (const DriveKeyRow& row : kDriveKeyRows)
                if (now.*(row.primary) == key) profile().WriteString(row.profileKey, std::string(KeyName(old)));
            profile().WriteString(kDriveKeyRows[static_cast<size_t>(action)].profileKey, std::string(KeyName(key)));
            ApplyDriveKeys(profile(), input());
        }
        Refresh();
        return;
    }
}

void ControlsSettings::ShowControls() {
    if (controls_panel) controls_panel->SetActive(true);
    Refresh();
}

void ControlsSettings::CloseControls() {
    // The wait must still be pending here; had Update ended it on Escape, this same press would
    // close the panel as well.
    if (listening_ >= 0 && input().GetKeyDown(Key::Escape)) {
        listening_ = -1;
        Refresh();
        return;
    }
    listening_ = -1;
    if (controls_panel) controls_panel->SetActive(false);
}

void ControlsSettings::Listen(int action) {
    if (action < 0 || action >= kActions) return;
    listening_ = action;
    Refresh();
}

void ControlsSettings::ResetKeys() {
    // A default-constructed DriveKeys holds the default bindings, which are stored by name like
    // chosen ones.
    const DriveKeys defaults;
    for (const DriveKeyRow& row : kDriveKeyRows)
        profile().WriteString(row.profileKey, std::string(KeyName(defaults.*(row.primary))));
    listening_ = -1;
    ApplyDriveKeys(profile(), input());
    Refresh();
}

void ControlsSettings::UpdateMinimap() {
    if (minimapToggle) profile().WriteInt(keys::Minimap, minimapToggle->isOn ? 1 : 0);
}

void ControlsSettings::Refresh() {
    const DriveKeys keys = ReadDriveKeys(profile());
    // Any stored language other than 0 is shown as language 1.
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage) == 0 ? 0 : 1;
    for (size_t i = 0; i < kLabels.size(); ++i) {
        Text* label = (this->*kLabels[i]).get();
        if (label == nullptr) continue;
        label->text = static_cast<int>(i) == listening_
                          ? kWaiting.In(language)
                          : InputName(KeyName(keys.*(kDriveKeyRows[i].primary)), language);
    }
}

}  // namespace cs
