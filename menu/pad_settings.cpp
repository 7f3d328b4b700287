/*
 * Lets the player rebind the pad's actions and tune its steering, keeping the choices in the
 * profile. A change is written there first, then Changed applies the profile to the input and
 * redraws the panel from it. Rebinding spans frames: ListenPad notes the waiting action in
 * listening_, Update passes the next pressed button to Bind, and ClosePad or ResetPad drops the
 * wait.
 */
#include "menu/pad_settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/profile_keys.h"
#include "core/input.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "localization/input_names.h"
#include "localization/texts.h"
#include "settings/stored_pad.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// Each action's button label, by PadAction.
constexpr std::array<Ref<Text> PadSettings::*, kPadActions> kLabels{
    &PadSettings::pad_throttle_txt, &PadSettings::pad_brake_txt, &PadSettings::pad_handbrake_txt,
    &PadSettings::pad_nitrous_txt, &PadSettings::pad_pause_txt};

constexpr texts::Id kWaiting{"pad.press_button"};

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

void PadSettings::Start() {
    ApplyPadControls(profile(), input());
    Refresh();
}

void PadSettings::Update() {
    if (listening_ < 0) return;
    const Input& in = input();
    if (!in.anyPadButtonDown()) return;
    // Buttons are tried in index order, so when two go down in the same frame the lower index
    // wins.
    for (int i = 0; i < kPadButtons; ++i) {
        const auto button = static_cast<PadButton>(i);
        if (!in.GetPadButtonDown(button)) continue;
        const auto action = static_cast<PadAction>(listening_);
        // The wait ends before the button is judged, so a reserved button cancels it and leaves
        // the binding alone. Refresh then puts the stored button back in place of the prompt.
        listening_ = -1;
        if (!PadControls::Reserved(button)) Bind(action, button);
        Refresh();
        return;
    }
}

// The action that had this button takes the one the rebound action gives up, so no button
// does two things.
void PadSettings::Bind(PadAction action, PadButton button) {
    // A snapshot from before the writes, so the loop compares against the old bindings throughout.
    // If throttle has A and brake has B, giving B to throttle writes A to brake, then B to
    // throttle.
    const PadControls now = ReadPadControls(profile());
    const PadButton old = now.button(action);
    for (size_t i = 0; i < kPadButtonKeys.size(); ++i)
        if (now.buttons[i] == button) profile().WriteString(kPadButtonKeys[i], std::string(PadButtonName(old)));
    profile().WriteString(kPadButtonKeys[static_cast<size_t>(action)], std::string(PadButtonName(button)));
    Changed();
}

void PadSettings::ShowPad() {
    if (pad_panel) pad_panel->SetActive(true);
    Refresh();
}

// Escape comes here through the scene's back key: it ends a wait first, then closes.
void PadSettings::ClosePad() {
    // Just an Escape pressed this frame keeps the panel open during a wait; closing it any other
    // way drops the wait and hides the panel in one go.
    if (listening_ >= 0 && input().GetKeyDown(Key::Escape)) {
        listening_ = -1;
        Refresh();
        return;
    }
    listening_ = -1;
    if (pad_panel) pad_panel->SetActive(false);
}

void PadSettings::ListenPad(int action) {
    if (action < 0 || action >= kPadActions) return;
    listening_ = action;
    Refresh();
}

void PadSettings::ResetPad() {
    // A default-constructed PadControls supplies the values written below, so new defaults need no
    // change here.
    const PadControls defaults;
    for (size_t i = 0; i < kPadButtonKeys.size(); ++i)
        profile().WriteString(kPadButtonKeys[i], std::string(PadButtonName(defaults.buttons[i])));
    profile().WriteInt(keys::PadDeadZone, defaults.deadZonePercent);
    profile().WriteInt(keys::PadSensitivity, defaults.sensitivityPercent);
    profile().WriteInt(keys::PadThrottleButtons, defaults.throttleOnButtons ? 1 : 0);
    listening_ = -1;
    Changed();
}

void PadSettings::Step(const char* key, int fallback, int step, int lo, int hi) {
    // Clamped before the step as well as after, so a stored value outside the range moves from its
    // nearest limit. With limits 0 and 50, a stored 90 stepped by -5 gives 45; without the first
    // clamp it would stop at 50.
    const int now = std::clamp(profile().ReadInt(key, fallback), lo, hi);
    profile().WriteInt(key, std::clamp(now + step, lo, hi));
    Changed();
}

void PadSettings::DeadZoneDown() {
    Step(keys::PadDeadZone, PadControls::kDeadZoneDefault, -PadControls::kDeadZoneStep, PadControls::kDeadZoneMin,
         PadControls::kDeadZoneMax);
}
void PadSettings::DeadZoneUp() {
    Step(keys::PadDeadZone, PadControls::kDeadZoneDefault, PadControls::kDeadZoneStep, PadControls::kDeadZoneMin,
         PadControls::kDeadZoneMax);
}
void PadSettings::SensitivityDown() {
    Step(keys::PadSensitivity, PadControls::kSensitivityDefault, -PadControls::kSensitivityStep,
         PadControls::kSensitivityMin, PadControls::kSensitivityMax);
}
void PadSettings::SensitivityUp() {
    Step(keys::PadSensitivity, PadControls::kSensitivityDefault, PadControls::kSensitivityStep,
         PadControls::kSensitivityMin, PadControls::kSensitivityMax);
}

void PadSettings::UpdateThrottleButtons() {
    if (!throttleButtonsToggle) return;
    profile().WriteInt(keys::PadThrottleButtons, throttleButtonsToggle->isOn ? 1 : 0);
    Changed();
}

// Call this after the profile writes, because both steps read their values back from the profile.
void PadSettings::Changed() {
    ApplyPadControls(profile(), input());
    Refresh();
}

void PadSettings::Refresh() {
    const PadControls c = ReadPadControls(profile());
    // Any stored language but 0 becomes 1, so the text lookups below get one of two values.
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage) == 0 ? 0 : 1;
    for (size_t i = 0; i < kLabels.size(); ++i) {
        Text* label = (this->*kLabels[i]).get();
        // A label the scene left unset is skipped, and the others still refresh.
        if (label == nullptr) continue;
        label->text = static_cast<int>(i) == listening_ ? kWaiting.In(language)
                                                        : InputName(PadButtonLabel(c.buttons[i]), language);
    }
    if (dead_zone_txt) dead_zone_txt->text = Percent(c.deadZonePercent);
    if (sensitivity_txt) sensitivity_txt->text = Percent(c.sensitivityPercent);
    // Set without its change handler, which only runs on the player's flip.
    if (throttleButtonsToggle) throttleButtonsToggle->isOn = c.throttleOnButtons;
}

}  // namespace cs
