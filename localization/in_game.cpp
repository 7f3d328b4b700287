#include "localization/in_game.h"

#include "localization/language_pick.h"
#include "platform/engine.h"

namespace cs {

void InGame::Start() {
    if (!profile().Contains("language")) profile().WriteInt("language", kDefaultLanguage);
    if (profile().Contains("start_game")) return;
    profile().WriteInt("start_game", 1);
    engine().quality().SetQualityLevel(firstStartQuality);
    profile().WriteInt("QualitySettings", firstStartQuality);
    if (select_language) select_language->SetActive(true);
}

void InGame::Update() { language = profile().ReadInt("language", 0); }

void InGame::SelectLanguage(int id) {
    if (id != 1) return;
    language = 1;
    profile().WriteInt("language", 1);
}

void InGame::SelectPanel() {
    if (select_language) select_language->SetActive(false);
}

}  // namespace cs
