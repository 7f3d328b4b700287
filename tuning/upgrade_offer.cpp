/*
 * Asks before an upgrade is bought. Offer lets Refused test the step, then remembers it in
 * offered_, fills in the texts and opens the window. BuyUpgrade closes the window and repeats the
 * test on offered_ before buying, so the result from opening time is not relied on.
 */
#include "tuning/upgrade_offer.h"

#include <string>

#include "common/notice.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "localization/texts.h"
#include "store/profile_store.h"

namespace cs {

int UpgradeOffer::language() const { return profile().ReadInt(keys::language, keys::kDefaultLanguage); }

bool UpgradeOffer::Offerable(UpgradeSystem::Upgrade upgrade) const {
    return upgrades && upgrades->WhyNot(upgrade) == UpgradeSystem::Refusal::None;
}

bool UpgradeOffer::Refused(UpgradeSystem::Upgrade upgrade) {
    // Without an upgrade system every step is refused, with no notice. Callers may therefore use
    // upgrades unchecked once this method returns false.
    if (!upgrades) return true;
    const LanguageTexts* why = nullptr;
    switch (upgrades->WhyNot(upgrade)) {
        case UpgradeSystem::Refusal::None: return false;
        case UpgradeSystem::Refusal::TopLevel: why = &top_level_str; break;
        case UpgradeSystem::Refusal::NotOwned: why = &not_owned_str; break;
        case UpgradeSystem::Refusal::MoneyShort: why = &money_short_str; break;
    }
    if (notice && why) notice->Say(*why);
    return true;
}

void UpgradeOffer::Offer(UpgradeSystem::Upgrade upgrade) {
    if (Refused(upgrade)) return;
    offered_ = upgrade;
    const auto kind = static_cast<size_t>(upgrade);
    const std::string name = InTable(kind_str, static_cast<int>(kind)) ? PickLanguage(kind_str[kind], language()) : "";
    // The text names the level the step leads to: from level 2 it shows 3.
    const std::string level = std::to_string(upgrades->LevelOf(upgrade) + 1);
    SetText(upgradeOfferStep, texts::Fill(PickLanguage(step_str, language()), {{"kind", name}, {"level", level}}));
    SetText(upgradeOfferPrice, std::to_string(upgrades->NextPrice(upgrade)) + " $");
    Show(upgradeWindow, true);
}

void UpgradeOffer::BuyUpgrade() {
    Show(upgradeWindow, false);
    if (!Refused(offered_)) upgrades->BuyStep(offered_);
}

void UpgradeOffer::CloseUpgrade() { Show(upgradeWindow, false); }

}  // namespace cs
