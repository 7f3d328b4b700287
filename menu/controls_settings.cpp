#include "menu/controls_settings.h"

#include <string>

#include "common/profile_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "localization/texts.h"
#include "store/profile_store.h"

namespace cs {

namespace {

struct ActionRow {
    const char* profileKey;
    Key DriveKeys::*primary;
    Key DriveKeys::*alternate;  // null: no alternate
    Ref<Text> ControlsSettings::*label;
};

constexpr std::array<ActionRow, ControlsSettings::kActions> kRows{{
    {keys::KeyThrottle, &DriveKeys::throttle, &DriveKeys::throttleAlt, &ControlsSettings::throttle_key_txt},
    {keys::KeyBrake, &DriveKeys::brake, &DriveKeys::brakeAlt, &ControlsSettings::brake_key_txt},
    {keys::KeyLeft, &DriveKeys::left, &DriveKeys::leftAlt, &ControlsSettings::left_key_txt},
    {keys::KeyRight, &DriveKeys::right, &DriveKeys::rightAlt, &ControlsSettings::right_key_txt},
    {keys::KeyHandbrake, &DriveKeys::handbrake, nullptr, &ControlsSettings::handbrake_key_txt},
}};

// Keys that keep their own meaning everywhere: pause, back, fullscreen, screenshot.
bool Reserved(Key key) {
    return key == Key::Unknown || key == Key::Escape || key == Key::P || key == Key::F11 || key == Key::F12;
}

constexpr texts::Id kWaiting{"controls.press_key"};

}  // namespace

DriveKeys ControlsSettings::ReadKeys(const ProfileStore& profile) {
    const DriveKeys defaults;
    DriveKeys keys;
    std::array<Key, kActions> taken{};
    for (size_t i = 0; i < kRows.size(); ++i) {
        const ActionRow& row = kRows[i];
        Key key = KeyFromName(profile.ReadString(row.profileKey, ""));
        bool clash = false;
        for (size_t j = 0; j < i; ++j) clash = clash || taken[j] == key;
        if (Reserved(key) || clash) key = defaults.*(row.primary);
        keys.*(row.primary) = key;
        taken[i] = key;
    }
    // A default taken by an earlier rebinding would still put two actions on one key: then
    // the stored set cannot drive, and the defaults do.
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (taken[i] == taken[j]) return defaults;
    // An alternate that now stands for another action drives only that one.
    for (const ActionRow& row : kRows) {
        if (row.alternate == nullptr) continue;
        for (const ActionRow& other : kRows)
            if (keys.*(other.primary) == keys.*(row.alternate)) keys.*(row.alternate) = Key::Unknown;
    }
    return keys;
}

void ControlsSettings::Apply(const ProfileStore& profile, Input& input) { input.SetDriveKeys(ReadKeys(profile)); }

void ControlsSettings::Start() {
    Apply(profile(), engine().input());
    if (minimapToggle) minimapToggle->isOn = profile().ReadInt(keys::Minimap, 1) != 0;
    Refresh();
}

void ControlsSettings::Update() {
    if (listening_ < 0) return;
    const Input& in = engine().input();
    if (!in.anyKeyDown()) return;
    const int action = listening_;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        // Escape reaches the panel through its Close button (the scene's back key), which ends
        // the wait first and closes the panel on the next press.
        if (key == Key::Escape || !in.GetKeyDown(key)) continue;
        listening_ = -1;
        if (!Reserved(key)) {
            // The action that had this key takes the one it gives up, so no key drives two.
            const DriveKeys now = ReadKeys(profile());
            const Key old = now.*(kRows[static_cast<size_t>(action)].primary);
            for (const ActionRow& row : kRows)
                if (now.*(row.primary) == key) profile().WriteString(row.profileKey, std::string(KeyName(old)));
            profile().WriteString(kRows[static_cast<size_t>(action)].profileKey, std::string(KeyName(key)));
            Apply(profile(), engine().input());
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
    const DriveKeys defaults;
    for (const ActionRow& row : kRows)
        profile().WriteString(row.profileKey, std::string(KeyName(defaults.*(row.primary))));
    listening_ = -1;
    Apply(profile(), engine().input());
    Refresh();
}

void ControlsSettings::UpdateMinimap() {
    if (minimapToggle) profile().WriteInt(keys::Minimap, minimapToggle->isOn ? 1 : 0);
}

void ControlsSettings::Refresh() {
    const DriveKeys keys = ReadKeys(profile());
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage) == 0 ? 0 : 1;
    for (size_t i = 0; i < kRows.size(); ++i) {
        Text* label = (this->*(kRows[i].label)).get();
        if (label == nullptr) continue;
        label->text =
            static_cast<int>(i) == listening_ ? kWaiting.In(language) : std::string(KeyName(keys.*(kRows[i].primary)));
    }
}

}  // namespace cs
