#include "menu/menu.h"

#include "common/profile_keys.h"
#include "core/quality.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "localization/quality_names.h"
#include "race/camera_move.h"
#include "store/profile_store.h"

namespace cs {

namespace {

constexpr float kCarDistance = 7;    // the orbit on the car screens, m
constexpr float kMenuDistance = 10;  // the orbit behind the main menu, m

}  // namespace

void Menu::Start() {
    SetOrbit(kCarDistance);
    if (!profile().Contains(keys::Control)) profile().WriteString(keys::Control, "button");
    const std::string audio = profile().ReadString(keys::Audio, "ON");
    if (audioToggle && audio == "OFF") audioToggle->SetIsOn(false);
    if (audioToggle && audio == "ON") audioToggle->SetIsOn(true);
    UpdateAudio();
    QualitySettings& quality = Component::quality();
    quality.SetQualityLevel(profile().ReadInt(keys::QualitySettings, quality.GetQualityLevel()));
    ShowQuality();
}

void Menu::SetOrbit(float distance) {
    if (camera) camera->distance = distance;
}

void Menu::PlayButton() {
    Show(background, false);
    SetOrbit(kCarDistance);
    Open(Screen::Cars);
}

void Menu::Options() { Open(Screen::Options); }

// From the options or the car screen: the main menu over its background, the stack anew.
void Menu::BackButtonMenu() {
    Show(background, true);
    SetOrbit(kMenuDistance);
    screens.Show(static_cast<int>(Screen::Main));
}

void Menu::ExitButton() { engine().Quit(); }

// "More" opens the account panel (a button that did nothing read as broken).
void Menu::MoreButton() { Open(Screen::Account); }

// The store is a 3D set of its own: nothing of the menu dims it.
void Menu::StoreButton() {
    Open(Screen::Store);
    Show(background, false);
}

void Menu::GarageButton() { scenes().LoadScene(0); }

void Menu::UpdateAudio() {
    if (!audioToggle) return;
    const bool on = audioToggle->isOn;
    audio().SetPaused(!on);
    profile().WriteString(keys::Audio, on ? "ON" : "OFF");
}

void Menu::QualityUp() {
    QualitySettings& q = quality();
    q.SetQualityLevel(q.GetQualityLevel() + 1);
    ShowQuality();
    profile().WriteInt(keys::QualitySettings, q.GetQualityLevel());
}

void Menu::QualityDown() {
    QualitySettings& q = quality();
    q.SetQualityLevel(q.GetQualityLevel() - 1);
    ShowQuality();
    profile().WriteInt(keys::QualitySettings, q.GetQualityLevel());
}

void Menu::ShowQuality() {
    const QualitySettings& q = quality();
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    const int level = q.GetQualityLevel();
    const auto& names = QualityNames();
    if (qualityText && level >= 0 && level < static_cast<int>(names.size()))
        qualityText->text =
            PickLanguage(qualityTextPrefix, language) + PickLanguage(names[static_cast<size_t>(level)], language);
}

}  // namespace cs
