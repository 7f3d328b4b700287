/*
 * Seeds the first-start settings in the profile, then keeps the language field in step with the
 * stored value every frame.
 */
#include "localization/in_game.h"

#include "common/profile_keys.h"
#include "core/quality.h"
#include "engine/game_object.h"
#include "localization/language_pick.h"
#include "store/profile_store.h"

namespace cs {

void InGame::Start() {
    if (!profile().Contains(keys::language)) profile().WriteInt(keys::language, kDefaultLanguage);
    // The language is seeded before this return, so a profile already marked as started but
    // holding no language still gets one.
    if (profile().Contains(keys::start_game)) return;
    profile().WriteInt(keys::start_game, 1);
    quality().SetQualityLevel(firstStartQuality);
    profile().WriteInt(keys::QualitySettings, firstStartQuality);
    if (select_language) select_language->SetActive(true);
}

void InGame::Update() { language = profile().ReadInt(keys::language, keys::kDefaultLanguage); }

void InGame::SelectLanguage(int id) {
    if (id != 1) return;
    language = 1;
    profile().WriteInt(keys::language, 1);
}

void InGame::SelectPanel() {
    if (select_language) select_language->SetActive(false);
}

}  // namespace cs
