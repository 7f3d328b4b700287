#include "menu/garage_settings.h"

#include "common/profile_keys.h"
#include "core/quality.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "menu/menu_script.h"
#include "store/profile_store.h"

namespace cs {

void GarageSettings::Begin() {
    if (!profile().Contains(keys::Audio)) profile().WriteString(keys::Audio, "ON");
    const std::string audio = profile().ReadString(keys::Audio, "ON");
    if (audioToggle && audio == "OFF") audioToggle->SetIsOn(false);
    if (audioToggle && audio == "ON") audioToggle->SetIsOn(true);
    if (profile().ReadInt(keys::start_game, 0) == 1)
        quality().SetQualityLevel(profile().ReadInt(keys::QualitySettings, 0));
    UpdateAudio();
    ShowQualityChosen();
}

// The mark on the level in force, whichever screen chose it.
void GarageSettings::ShowQualityChosen() {
    const int level = engine().quality().GetQualityLevel();
    for (size_t i = 0; i < quality_mark.size(); ++i) Show(quality_mark[i], static_cast<int>(i) == level);
}

// Over whichever screen opened it; closing goes back there.
void GarageSettings::Options() {
    MenuScript* m = menu();
    if (m && m->screen() != MenuScript::Screen::Settings)
        m->screens.Push(static_cast<int>(MenuScript::Screen::Settings));
}

void GarageSettings::BackOptions() {
    if (MenuScript* m = menu()) m->screens.Pop();
}

// One switch for the whole application's sound; it stays in force across scene loads.
void GarageSettings::UpdateAudio() {
    if (!audioToggle) return;
    const bool on = audioToggle->isOn;
    audio().SetPaused(!on);
    profile().WriteString(keys::Audio, on ? "ON" : "OFF");
}

void GarageSettings::QuitGame() { engine().Quit(); }

void GarageSettings::SelectQualityGame(int quality) {
    if (quality < 1 || quality > 6) return;
    if (!Component::quality().SetQualityLevel(quality - 1)) return;
    profile().WriteInt(keys::QualitySettings, quality - 1);
    ShowQualityChosen();
}

}  // namespace cs
